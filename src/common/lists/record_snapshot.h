#pragma once

#include <QHash>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace quorvalin {

// The records a live list holds, as last delivered, with what the list keeps of each record
// between rebuilds (`Kept`: prepared search texts, sort keys, labels), made from the record when
// it first arrives and kept by id while the record stays the same.
//
// Entries point into the one shared list instead of holding copies, and filters, sorts and
// groups work on indices into it: no step copies a record.
template <typename Record, typename Kept>
class RecordSnapshot {
public:
    using List = std::shared_ptr<const std::vector<Record>>;
    struct Entry {
        explicit Entry(std::shared_ptr<const Record> held) : record(std::move(held)), kept(*record) {}
        std::shared_ptr<const Record> record;
        Kept kept;
    };

    RecordSnapshot() : m_list(std::make_shared<const std::vector<Record>>()) {}

    // Takes the new records; the entries of records that did not change keep what they hold.
    // `changed(const Record *left, const Record *arrived)` (optional) hears of every record that
    // left or changed (with the old value) and every one that arrived or changed (with the new
    // one), before the snapshot moves on, so that a list can keep sums over its records up to
    // date without going over all of them.
    void replace(std::vector<Record> records) { replace(std::move(records), [](const Record *, const Record *) {}); }

    template <typename Changed>
    void replace(std::vector<Record> records, Changed changed)
    {
        const auto list = std::make_shared<const std::vector<Record>>(std::move(records));
        std::vector<bool> reused(m_entries.size(), false);
        // Most deliveries hold the same records at the same places: those are matched by place,
        // and only the rest look the previous entries up by id.
        QHash<QString, std::size_t> previous;
        bool previousHashed = m_entries.empty();
        const auto previousIndex = [&](std::size_t index, const QString &id) -> std::optional<std::size_t> {
            if (index < m_entries.size() && !reused[index] && m_entries[index].record->id() == id)
                return index;
            if (!std::exchange(previousHashed, true)) {
                previous.reserve(qsizetype(m_entries.size()));
                for (std::size_t i = 0; i < m_entries.size(); ++i) {
                    // An entry already taken over has moved on.
                    if (!reused[i])
                        previous.insert(m_entries[i].record->id(), i);
                }
            }
            const auto found = previous.constFind(id);
            return found == previous.cend() ? std::nullopt : std::optional(*found);
        };
        std::vector<Entry> entries;
        entries.reserve(list->size());
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Record &record = (*list)[i];
            std::shared_ptr<const Record> shared(list, &record);
            if (const std::optional<std::size_t> found = previousIndex(i, record.id()); found && !reused[*found] && *m_entries[*found].record == record) {
                reused[*found] = true;
                Entry &entry = m_entries[*found];
                entry.record = std::move(shared);
                entries.push_back(std::move(entry));
                continue;
            }
            changed(nullptr, &record);
            entries.emplace_back(std::move(shared));
        }
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (!reused[i])
                changed(m_entries[i].record.get(), nullptr);
        }
        m_entries = std::move(entries);
        m_list = list;
    }

    const List &list() const { return m_list; }
    const std::vector<Record> &records() const { return *m_list; }
    std::size_t size() const { return m_entries.size(); }
    // The entry of the record at an index; what it keeps may be filled in by a const reader.
    Entry &entry(std::size_t index) const { return m_entries[index]; }

    // The indices of the records that pass, in the list's order.
    template <typename Passes>
    std::vector<std::size_t> indicesWhere(Passes passes) const
    {
        std::vector<std::size_t> kept;
        kept.reserve(m_entries.size());
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (passes(m_entries[i]))
                kept.push_back(i);
        }
        return kept;
    }

    // Sorts indices by a key the entries keep (`keyOf` returns a reference to it); the keys'
    // addresses are sorted side by side in one block, so that comparing reads no record and
    // copies no key. Equal keys keep their order.
    template <typename KeyOf, typename Less>
    void stableSortByKey(std::vector<std::size_t> &indices, KeyOf keyOf, Less less) const
    {
        using Key = std::remove_reference_t<decltype(keyOf(m_entries.front()))>;
        static_assert(std::is_lvalue_reference_v<decltype(keyOf(m_entries.front()))>, "keyOf returns the kept key by reference");
        std::vector<std::pair<const Key *, std::size_t>> keyed;
        keyed.reserve(indices.size());
        for (std::size_t index : indices)
            keyed.emplace_back(&keyOf(m_entries[index]), index);
        const auto byKey = [&](const auto &a, const auto &b) { return less(*a.first, *b.first); };
        // Lists mostly arrive in the order they are shown in.
        if (std::is_sorted(keyed.begin(), keyed.end(), byKey))
            return;
        std::stable_sort(keyed.begin(), keyed.end(), byKey);
        for (std::size_t i = 0; i < keyed.size(); ++i)
            indices[i] = keyed[i].second;
    }

    // The records at the indices, copied (for callers that want values).
    std::vector<Record> recordsAt(const std::vector<std::size_t> &indices) const
    {
        std::vector<Record> picked;
        picked.reserve(indices.size());
        for (std::size_t index : indices)
            picked.push_back((*m_list)[index]);
        return picked;
    }

    const Record *find(const QString &id) const
    {
        for (const Record &record : *m_list) {
            if (record.id() == id)
                return &record;
        }
        return nullptr;
    }

private:
    List m_list;
    // Mutable: what an entry keeps is filled in lazily by const readers.
    mutable std::vector<Entry> m_entries;
};

} // namespace quorvalin
