#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace quorvalin {

// A wall-layer table: for a tank of K layers (K = 1..4), the list of K layer thicknesses,
// layer 1 (bottom) first. Entries keep the order in which they were read or set, which is the
// order they are written in; equality ignores that order.
template <typename T> class ThicknessLayerTable {
public:
    using Entry = std::pair<int, std::vector<T>>;

    ThicknessLayerTable() = default;
    ThicknessLayerTable(std::initializer_list<Entry> entries)
    {
        for (const Entry &entry : entries)
            set(entry.first, entry.second);
    }

    const std::vector<Entry> &entries() const { return m_entries; }
    size_t size() const { return m_entries.size(); }

    // The list for K, or nullptr when the table has none.
    const std::vector<T> *find(int k) const
    {
        for (const Entry &entry : m_entries) {
            if (entry.first == k)
                return &entry.second;
        }
        return nullptr;
    }

    // Replaces the list of K in place, or appends it.
    void set(int k, std::vector<T> layers)
    {
        for (Entry &entry : m_entries) {
            if (entry.first == k) {
                entry.second = std::move(layers);
                return;
            }
        }
        m_entries.emplace_back(k, std::move(layers));
    }

    ThicknessLayerTable with(int k, std::vector<T> layers) const
    {
        ThicknessLayerTable copy = *this;
        copy.set(k, std::move(layers));
        return copy;
    }

    bool operator==(const ThicknessLayerTable &other) const
    {
        if (m_entries.size() != other.m_entries.size())
            return false;
        for (const Entry &entry : m_entries) {
            const std::vector<T> *theirs = other.find(entry.first);
            if (theirs == nullptr || *theirs != entry.second)
                return false;
        }
        return true;
    }

private:
    std::vector<Entry> m_entries;
};

} // namespace quorvalin
