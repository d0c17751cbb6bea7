#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

// A map from a sheet thickness in mm to a value that keeps its insertion order: the nearest-slot
// lookups break ties by that order and the stored form is written in it. Setting an existing key
// replaces its value in place.
template <typename V> class ThicknessKeyedMap {
public:
    using Entry = std::pair<double, V>;

    ThicknessKeyedMap() = default;
    ThicknessKeyedMap(std::initializer_list<Entry> entries)
    {
        for (const Entry &entry : entries)
            set(entry.first, entry.second);
    }

    const std::vector<Entry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }

    std::vector<double> keys() const
    {
        std::vector<double> result;
        result.reserve(m_entries.size());
        for (const Entry &entry : m_entries)
            result.push_back(entry.first);
        return result;
    }

    bool contains(double key) const { return find(key) != nullptr; }

    const V *find(double key) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }

    void set(double key, V value)
    {
        for (Entry &entry : m_entries) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        m_entries.emplace_back(key, std::move(value));
    }

    // Same keys with equal values; the order of the keys does not matter.
    bool operator==(const ThicknessKeyedMap &other) const
    {
        if (m_entries.size() != other.m_entries.size())
            return false;
        for (const Entry &entry : m_entries) {
            const V *theirs = other.find(entry.first);
            if (theirs == nullptr || !(*theirs == entry.second))
                return false;
        }
        return true;
    }

private:
    std::vector<Entry> m_entries;
};

} // namespace quorvalin
