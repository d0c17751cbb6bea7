#include "platform/cloud/security/cloud_secret_fields.h"

#include "platform/cloud/server/cloud_trigger_registry.h"

namespace quorvalin {

void CloudSecretFields::addSecretFields(const QString &documentPattern, const QStringList &fieldNames)
{
    const std::lock_guard lock(m_mutex);
    m_entries.push_back(Entry{documentPattern.split(QLatin1Char('/')), fieldNames});
}

bool CloudSecretFields::isEmpty() const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.empty();
}

QStringList CloudSecretFields::fieldsOf(const QString &documentPath) const
{
    if (isEmpty())
        return {}; // the common case: no need to split the path
    const QStringList segments = documentPath.split(QLatin1Char('/'));
    return collectFields([&segments](const QStringList &pattern) {
        return CloudTriggerRegistry::matchesPattern(pattern, segments);
    });
}

QStringList CloudSecretFields::fieldsOfCollection(const QString &collectionPath) const
{
    if (isEmpty())
        return {}; // the common case: no need to split the path
    const QStringList segments = collectionPath.split(QLatin1Char('/'));
    // Any document id of the collection may be the one the pattern names.
    return collectFields([&segments](const QStringList &pattern) {
        return pattern.size() == segments.size() + 1
            && CloudTriggerRegistry::matchesPattern(pattern.mid(0, segments.size()), segments);
    });
}

QStringList CloudSecretFields::collectFields(const std::function<bool(const QStringList &)> &patternMatches) const
{
    const std::lock_guard lock(m_mutex);
    QStringList fields;
    for (const Entry &entry : m_entries) {
        if (patternMatches(entry.pattern))
            fields.append(entry.fields);
    }
    fields.removeDuplicates();
    return fields;
}

} // namespace quorvalin
