#pragma once

#include "platform/cloud/cloud_value.h"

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
    void reserve(int size) { mutableEntries().reserve(size_t(size)); }
    // Appends without looking for the key; the caller knows it is new (decoding).
    void appendUnchecked(QString key, CloudValue value) { mutableEntries().emplace_back(std::move(key), std::move(value)); }

    // Equal when the same keys hold equal values; key order is not compared.
    friend bool operator==(const CloudMap &a, const CloudMap &b);

    QVariantMap toVariantMap() const;
    static CloudMap fromVariantMap(const QVariantMap &map);
    nlohmann::ordered_json toJson() const;
    // A JSON object; anything else gives an empty map.
    static CloudMap fromJson(const nlohmann::ordered_json &json);

private:
    const std::vector<Entry> &entries() const;
    // The entries of this map alone, copied first when other maps share them.
    std::vector<Entry> &mutableEntries()
    {
        // Only this map holds a pointer with a count of one: nobody else can see the change.
        if (m_entries && m_entries.use_count() == 1)
            return *m_entries;
        return detach();
    }
    std::vector<Entry> &detach();

    std::shared_ptr<std::vector<Entry>> m_entries; // null: no entries
};

} // namespace quorvalin
