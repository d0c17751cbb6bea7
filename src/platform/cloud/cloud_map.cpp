#include "platform/cloud/cloud_map.h"

namespace quorvalin {

CloudMap::CloudMap(std::initializer_list<Entry> entries)
{
    mutableEntries().reserve(entries.size());
    for (const Entry &entry : entries)
        insert(entry.first, entry.second);
}

const std::vector<CloudMap::Entry> &CloudMap::entries() const
{
    static const std::vector<Entry> none;
    return m_entries ? *m_entries : none;
}

std::vector<CloudMap::Entry> &CloudMap::detach()
{
    m_entries = m_entries ? std::make_shared<std::vector<Entry>>(*m_entries) : std::make_shared<std::vector<Entry>>();
    return *m_entries;
}

const CloudValue *CloudMap::find(const QString &key) const
{
    for (const Entry &entry : entries()) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

CloudValue *CloudMap::findMutable(const QString &key)
{
    if (!m_entries)
        return nullptr;
    for (Entry &entry : mutableEntries()) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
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
    for (const QStringView segment : QStringView(dottedPath).split(QLatin1Char('.'))) {
        if (!map)
            return nullptr;
        found = nullptr;
        for (const Entry &entry : map->entries()) {
            if (entry.first == segment) {
                found = &entry.second;
                break;
            }
        }
        if (!found)
            return nullptr;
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

void CloudMap::insert(const QString &key, CloudValue value)
{
    if (CloudValue *existing = findMutable(key))
        *existing = std::move(value);
    else
        mutableEntries().emplace_back(key, std::move(value));
}

bool CloudMap::remove(const QString &key)
{
    if (!contains(key))
        return false;
    std::vector<Entry> &own = mutableEntries();
    for (auto it = own.begin(); it != own.end(); ++it) {
        if (it->first == key) {
            own.erase(it);
            return true;
        }
    }
    return false;
}

void CloudMap::setPath(const QStringList &path, CloudValue value)
{
    if (path.isEmpty())
        return;
    if (path.size() == 1) {
        insert(path.first(), std::move(value));
        return;
    }
    CloudValue *child = findMutable(path.first());
    CloudMap nested = child && child->isMap() ? child->toMap() : CloudMap();
    nested.setPath(path.mid(1), std::move(value));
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
    if (!nested.removePath(path.mid(1)))
        return false;
    *child = std::move(nested);
    return true;
}

bool operator==(const CloudMap &a, const CloudMap &b)
{
    if (a.size() != b.size())
        return false;
    for (const CloudMap::Entry &entry : a) {
        const CloudValue *other = b.find(entry.first);
        if (!other || !(*other == entry.second) || other->type() != entry.second.type())
            return false;
    }
    return true;
}

QVariantMap CloudMap::toVariantMap() const
{
    QVariantMap map;
    for (const Entry &entry : entries())
        map.insert(entry.first, entry.second.toVariant());
    return map;
}

CloudMap CloudMap::fromVariantMap(const QVariantMap &map)
{
    CloudMap result;
    result.reserve(int(map.size()));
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
