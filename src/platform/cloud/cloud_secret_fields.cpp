/*
 * Collects which field names are secret for which document patterns and answers that for one
 * document or for a whole collection. Both lookups unite the names of the matching entries, and
 * the mutex guards the entry list in registration and lookup alike.
 */
#include "platform/cloud/cloud_secret_fields.h"

#include "platform/cloud/cloud_trigger_registry.h"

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
    const std::lock_guard lock(m_mutex);
    QStringList fields;
    if (m_entries.empty())
        return fields;
    const QStringList segments = documentPath.split(QLatin1Char('/'));
    for (const Entry &entry : m_entries) {
        if (CloudTriggerRegistry::matchesPattern(entry.pattern, segments))
            fields.append(entry.fields);
    }
    // A wildcard pattern and a literal one can both match the document and name the same field.
    fields.removeDuplicates();
    return fields;
}

QStringList CloudSecretFields::fieldsOfCollection(const QString &collectionPath) const
{
    const std::lock_guard lock(m_mutex);
    QStringList fields;
    if (m_entries.empty())
        return fields;
    // The pattern is compared without its last segment: "companies/{id}/users/{uid}" matches the
    // collection "companies/c1/users" through its first three segments.
    const QStringList segments = collectionPath.split(QLatin1Char('/'));
    for (const Entry &entry : m_entries) {
        // Any document id of the collection may be the one the pattern names.
        if (entry.pattern.size() == segments.size() + 1 && CloudTriggerRegistry::matchesPattern(entry.pattern.mid(0, segments.size()), segments))
            fields.append(entry.fields);
    }
    fields.removeDuplicates();
    return fields;
}

} // namespace quorvalin
