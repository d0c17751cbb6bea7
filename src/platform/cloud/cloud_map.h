#pragma once

#include "platform/cloud/cloud_value.h"

#include <QHash>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace quorvalin {

// A document's fields or a map value: keys in insertion order, as stored forms fix it.
// Setting an existing key keeps its place; a new key goes to the end.
// Copies share their entries until one of them changes (documents are copied into snapshots,
// client caches and listeners far more often than they are changed), so a copy is cheap.
// Maps of many keys also keep the position of each key, so that lookups, comparisons and merges
// of maps with tens of thousands of keys do not walk the entries once per key.
class CloudMap {
public:
    using Entry = std::pair<QString, CloudValue>;
    using const_iterator = std::vector<Entry>::const_iterator;

    CloudMap() = default;
    CloudMap(std::initializer_list<Entry> entries);

    bool isEmpty() const { return entries().empty(); }
    int size() const { return int(entries().size()); }
    bool contains(const QString &key) const { return find(key) != nullptr; }
    // Nothing when the key is absent.
    const CloudValue *find(const QString &key) const;
    // Null when the key is absent.
    CloudValue value(const QString &key) const;
    // Follows a dotted path through nested maps ("a.b.c"); nothing when a step is missing.
    const CloudValue *findPath(const QString &dottedPath) const;
    QStringList keys() const;

    void insert(const QString &key, CloudValue value);
    bool remove(const QString &key);
    // Sets a value at a path of keys, making maps of missing or non-map steps.
    void setPath(const QStringList &path, CloudValue value);
    bool removePath(const QStringList &path);
    // Valid until this map is next copied or changed.
    CloudValue *findMutable(const QString &key);

    const_iterator begin() const { return entries().begin(); }
    const_iterator end() const { return entries().end(); }
    void reserve(int size);
    // Appends without looking for the key; the caller knows it is new (decoding).
    void appendUnchecked(QString key, CloudValue value);

    // Equal when the same keys hold equal values of the same type (1 and 1.0 differ); key order is
    // not compared. Values inside nested maps and arrays compare as CloudValue's == does.
    friend bool operator==(const CloudMap &a, const CloudMap &b);

    QVariantMap toVariantMap() const;
    static CloudMap fromVariantMap(const QVariantMap &map);
    nlohmann::ordered_json toJson() const;
    // A JSON object; anything else gives an empty map.
    static CloudMap fromJson(const nlohmann::ordered_json &json);

private:
    // Smaller maps find a key by walking their entries: for records of tens of fields that is
    // faster than hashing every key as the map is decoded, and few maps are larger.
    static constexpr qsizetype kIndexedFrom = 256;

    struct Storage {
        std::vector<Entry> entries;
        // The position of each key's entry, kept while there are at least kIndexedFrom entries.
        QHash<QString, qsizetype> positions;

        bool indexed() const { return qsizetype(entries.size()) >= kIndexedFrom; }
    };

    const std::vector<Entry> &entries() const;
    // The position of the key's entry, -1 when it is absent.
    qsizetype position(const QString &key) const;
    // The storage of this map alone, copied first when other maps share it.
    Storage &own();
    // Adds the last entry to the positions, or builds them when the map has just grown to need them.
    static void indexLast(Storage &storage);

    std::shared_ptr<Storage> m_storage; // null: no entries
};

} // namespace quorvalin
