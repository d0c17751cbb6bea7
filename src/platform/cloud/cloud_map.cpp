/*
 * Keeps an ordered map of keys to values whose copies share one storage until a change. Reads find
 * a key through position(), which scans short maps and uses a hash for long ones. Changes first
 * call own() to split off a shared storage, and appends then call indexLast() so that the hash
 * keeps in step with the entries. The path methods recurse through nested maps, and the
 * conversions at the end go through the same entries.
 */
#include "platform/cloud/cloud_map.h"

namespace quorvalin {

namespace {

qsizetype scanForKey(const std::vector<CloudMap::Entry> &entries, QStringView key)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first == key)
            return qsizetype(i);
    }
    return -1;
}

// A key that comes twice (only appendUnchecked can do that) keeps its first position, as a scan
// finds it.
void addPosition(QHash<QString, qsizetype> &positions, const QString &key, qsizetype at)
{
    const qsizetype before = positions.size();
    // operator[] adds a zero slot for a new key, and zero is also a real position; only the grown
    // size tells a new key from a repeated one.
    qsizetype &slot = positions[key];
    if (positions.size() != before)
        slot = at;
}

} // namespace

CloudMap::CloudMap(std::initializer_list<Entry> entries)
{
    reserve(int(entries.size()));
    // insert() rather than appendUnchecked(): a key repeated in the list keeps its first place and
    // takes its last value.
    for (const Entry &entry : entries)
        insert(entry.first, entry.second);
}

const std::vector<CloudMap::Entry> &CloudMap::entries() const
{
    // One lasting empty vector, so the returned reference stays valid and begin() and end() of a
    // map without storage belong to the same container.
    static const std::vector<Entry> none;
    return m_storage ? m_storage->entries : none;
}

CloudMap::Storage &CloudMap::own()
{
    // Only this map holds a pointer with a count of one: nobody else can see the change.
    if (m_storage && m_storage.use_count() == 1)
        return *m_storage;
    m_storage = m_storage ? std::make_shared<Storage>(*m_storage) : std::make_shared<Storage>();
    return *m_storage;
}

// Must run after each single append. The 255th entry leaves the hash empty, the 256th builds it
// for positions 0 to 255, and the 257th adds only position 256. Appending two entries before one
// call could step over the build and leave earlier keys unfindable.
void CloudMap::indexLast(Storage &storage)
{
    const qsizetype size = qsizetype(storage.entries.size());
    if (size < kIndexedFrom)
        return;
    if (size == kIndexedFrom) {
        // Reserved only once the entries are there: a damaged stored form may claim any count.
        storage.positions.reserve(qsizetype(storage.entries.capacity()));
        for (qsizetype i = 0; i < size; ++i)
            addPosition(storage.positions, storage.entries[size_t(i)].first, i);
        return;
    }
    addPosition(storage.positions, storage.entries.back().first, size - 1);
}

qsizetype CloudMap::position(const QString &key) const
{
    if (!m_storage)
        return -1;
    if (m_storage->indexed())
        return m_storage->positions.value(key, -1);
    return scanForKey(m_storage->entries, key);
}

const CloudValue *CloudMap::find(const QString &key) const
{
    const qsizetype at = position(key);
    return at < 0 ? nullptr : &entries()[size_t(at)].second;
}

CloudValue *CloudMap::findMutable(const QString &key)
{
    const qsizetype at = position(key);
    // A copy keeps the positions, so the one found holds in this map's own storage too.
    return at < 0 ? nullptr : &own().entries[size_t(at)].second;
}

CloudValue CloudMap::value(const QString &key) const
{
    const CloudValue *found = find(key);
    return found ? *found : CloudValue();
}

const CloudValue *CloudMap::findPath(const QString &dottedPath) const
{
    const CloudMap *map = this;
    const CloudValue *found = nullptr;
    // Splitting at every dot means a key that itself holds a dot cannot be reached here.
    for (const QStringView segment : QStringView(dottedPath).split(QLatin1Char('.'))) {
        if (!map || !map->m_storage)
            return nullptr;
        const Storage &storage = *map->m_storage;
        const qsizetype at = storage.indexed() ? storage.positions.value(segment.toString(), -1) : scanForKey(storage.entries, segment);
        if (at < 0)
            return nullptr;
        found = &storage.entries[size_t(at)].second;
        // A value that is no map ends the walk only if another segment follows: with {a: 5}, "a"
        // gives 5 and "a.b" gives nothing.
        map = found->isMap() ? &found->toMap() : nullptr;
    }
    return found;
}

QStringList CloudMap::keys() const
{
    QStringList keys;
    keys.reserve(size());
    for (const Entry &entry : entries())
        keys.append(entry.first);
    return keys;
}

void CloudMap::reserve(int size)
{
    own().entries.reserve(size_t(size));
}

void CloudMap::appendUnchecked(QString key, CloudValue value)
{
    Storage &storage = own();
    storage.entries.emplace_back(std::move(key), std::move(value));
    indexLast(storage);
}

void CloudMap::insert(const QString &key, CloudValue value)
{
    // A miss returns before own() is called, so the storage is split off at most once on either
    // way through.
    if (CloudValue *existing = findMutable(key)) {
        *existing = std::move(value);
        return;
    }
    Storage &storage = own();
    storage.entries.emplace_back(key, std::move(value));
    indexLast(storage);
}

bool CloudMap::remove(const QString &key)
{
    // Looked up before own(), so removing an absent key never copies a shared storage.
    const qsizetype at = position(key);
    if (at < 0)
        return false;
    Storage &storage = own();
    const bool wasIndexed = storage.indexed();
    storage.entries.erase(storage.entries.begin() + at);
    if (!wasIndexed)
        return true;
    // Going from 256 entries to 255 drops the hash, since lookups scan from here on; left in
    // place, its stale positions would survive until the map grew again.
    if (!storage.indexed()) {
        storage.positions = {};
        return true;
    }
    storage.positions.remove(key);
    // Erasing moved the later entries down by one: after removing position 3, the key at 5 is now
    // at 4. This walks the whole hash, so each removal from a large map costs time linear in its
    // size.
    for (auto it = storage.positions.begin(); it != storage.positions.end(); ++it) {
        if (it.value() > at)
            --it.value();
    }
    return true;
}

void CloudMap::setPath(const QStringList &path, CloudValue value)
{
    if (path.isEmpty())
        return;
    if (path.size() == 1) {
        insert(path.first(), std::move(value));
        return;
    }
    CloudMap nested;
    if (CloudValue *child = findMutable(path.first()); child && child->isMap()) {
        nested = child->toMap();
        // The nested map now owns its entries unless the map it came from is still shared, so
        // updates of many fields in one nested map do not copy it each time.
        *child = CloudValue();
    }
    // Recurses with the rest of the path. Setting {a, b} to 5 in {a: 1} starts from an empty
    // nested map and replaces the 1 with {b: 5}.
    nested.setPath(path.mid(1), std::move(value));
    // The key is still present if it was before, so the nested map returns to its old place in the
    // order.
    insert(path.first(), std::move(nested));
}

bool CloudMap::removePath(const QStringList &path)
{
    if (path.isEmpty())
        return false;
    if (path.size() == 1)
        return remove(path.first());
    CloudValue *child = findMutable(path.first());
    if (!child || !child->isMap())
        return false;
    CloudMap nested = child->toMap();
    *child = CloudValue(); // as in setPath
    // The nested map goes back whether or not anything was removed, because its slot was emptied
    // above. A map that loses its last key stays as an empty map.
    const bool removed = nested.removePath(path.mid(1));
    *child = std::move(nested);
    return removed;
}

bool operator==(const CloudMap &a, const CloudMap &b)
{
    if (a.m_storage == b.m_storage)
        return true;
    // With equal sizes and unique keys, finding each key of one map in the other is enough; no
    // second pass is needed.
    if (a.size() != b.size())
        return false;
    for (const CloudMap::Entry &entry : a) {
        const CloudValue *other = b.find(entry.first);
        if (!other || other->type() != entry.second.type() || !(*other == entry.second))
            return false;
    }
    return true;
}

QVariantMap CloudMap::toVariantMap() const
{
    // QVariantMap sorts by key, so the insertion order is lost on this way out, while ordered_json
    // in toJson() keeps it.
    QVariantMap map;
    for (const Entry &entry : entries())
        map.insert(entry.first, entry.second.toVariant());
    return map;
}

CloudMap CloudMap::fromVariantMap(const QVariantMap &map)
{
    CloudMap result;
    result.reserve(int(map.size()));
    // The source holds each key once, so the lookup that insert() makes can be skipped.
    for (auto it = map.begin(); it != map.end(); ++it)
        result.appendUnchecked(it.key(), CloudValue::fromVariant(it.value()));
    return result;
}

nlohmann::ordered_json CloudMap::toJson() const
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const Entry &entry : entries())
        object[entry.first.toStdString()] = entry.second.toJson();
    return object;
}

CloudMap CloudMap::fromJson(const nlohmann::ordered_json &json)
{
    CloudMap result;
    if (!json.is_object())
        return result;
    result.reserve(int(json.size()));
    for (auto it = json.begin(); it != json.end(); ++it)
        result.appendUnchecked(QString::fromStdString(it.key()), CloudValue::fromJson(it.value()));
    return result;
}

} // namespace quorvalin
