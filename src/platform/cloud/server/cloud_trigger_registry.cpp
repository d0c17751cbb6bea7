/*
 * Keeps triggers in a list and finds those whose pattern fits a document path. Patterns are split
 * once when added and paths once per lookup, and both sides are then compared segment by segment.
 * matching() and named() also return the handler with the values of its wildcards, while
 * matchingNames() gives the names alone.
 */
#include "platform/cloud/server/cloud_trigger_registry.h"

#include "platform/cloud/cloud_path.h"

#include <algorithm>

namespace quorvalin {

void CloudTriggerRegistry::add(const QString &name, const QString &documentPattern, Handler handler)
{
    // Names stay unique: a trigger added again replaces the earlier one and moves to the end of
    // the list.
    std::erase_if(m_triggers, [&name](const Trigger &trigger) { return trigger.name == name; });
    m_triggers.push_back(Trigger{name, documentPattern.split(QLatin1Char('/')), std::move(handler)});
}

bool CloudTriggerRegistry::matchesPattern(const QStringList &pattern, const QStringList &segments, QHash<QString, QString> *parameters)
{
    // A wildcard stands for exactly one segment, so "companies/{companyId}" fits "companies/c1"
    // but not "companies/c1/offers/o1".
    if (pattern.size() != segments.size())
        return false;
    for (int i = 0; i < segments.size(); ++i) {
        const QString &part = pattern[i];
        if (part.startsWith(QLatin1Char('{')) && part.endsWith(QLatin1Char('}'))) {
            // The braces are cut off: "{companyId}" against "c1" stores companyId -> c1. A later
            // mismatch leaves such entries behind, so the map counts only when the result is true.
            if (parameters)
                parameters->insert(part.mid(1, part.size() - 2), segments[i]);
        } else if (part != segments[i]) {
            return false;
        }
    }
    return true;
}

std::vector<CloudTriggerRegistry::Match> CloudTriggerRegistry::matching(const QString &documentPath) const
{
    std::vector<Match> matches;
    const QStringList segments = documentPath.split(QLatin1Char('/'));
    for (const Trigger &trigger : m_triggers) {
        QHash<QString, QString> parameters;
        if (matchesPattern(trigger.pattern, segments, &parameters))
            matches.push_back(Match{trigger.name, trigger.handler, parameters});
    }
    return matches;
}

QStringList CloudTriggerRegistry::matchingNames(const QString &documentPath) const
{
    QStringList names;
    const QStringList segments = documentPath.split(QLatin1Char('/'));
    for (const Trigger &trigger : m_triggers) {
        if (matchesPattern(trigger.pattern, segments))
            names.append(trigger.name);
    }
    return names;
}

QStringList CloudTriggerRegistry::names() const
{
    QStringList names;
    for (const Trigger &trigger : m_triggers)
        names.append(trigger.name);
    return names;
}

std::optional<CloudTriggerRegistry::Match> CloudTriggerRegistry::named(const QString &name, const QString &documentPath) const
{
    const QStringList segments = documentPath.split(QLatin1Char('/'));
    for (const Trigger &trigger : m_triggers) {
        QHash<QString, QString> parameters;
        // A known name is not enough: if its pattern no longer fits the path, the result is empty
        // as for an unknown name.
        if (trigger.name == name && matchesPattern(trigger.pattern, segments, &parameters))
            return Match{trigger.name, trigger.handler, parameters};
    }
    return std::nullopt;
}

} // namespace quorvalin
