/*
 * Holds handlers under document patterns and finds those that match a changed document's path.
 * Patterns are split into segments at registration, so a lookup splits just the path and compares
 * segment by segment, collecting the wildcard values for the handler.
 */
#include "platform/cloud/cloud_trigger_registry.h"

#include "platform/cloud/cloud_path.h"

#include <algorithm>

namespace quorvalin {

int CloudTriggerRegistry::addTrigger(const QString &documentPattern, Handler handler)
{
    const int id = m_nextId++;
    m_triggers.push_back(Trigger{id, documentPattern.split(QLatin1Char('/')), std::move(handler)});
    return id;
}

void CloudTriggerRegistry::removeTrigger(int id)
{
    // An unknown id removes nothing, and ids are not reused because the counter only grows.
    std::erase_if(m_triggers, [id](const Trigger &trigger) { return trigger.id == id; });
}

bool CloudTriggerRegistry::matchesPattern(const QStringList &pattern, const QStringList &segments, QHash<QString, QString> *parameters)
{
    if (pattern.size() != segments.size())
        return false;
    for (int i = 0; i < segments.size(); ++i) {
        const QString &part = pattern[i];
        // A wildcard stands for exactly one whole segment: "{id}" matches "c1" and stores it under
        // "id".
        if (part.startsWith(QLatin1Char('{')) && part.endsWith(QLatin1Char('}'))) {
            if (parameters)
                parameters->insert(part.mid(1, part.size() - 2), segments[i]);
        } else if (part != segments[i]) {
            // Wildcards before the mismatch may already be in parameters, so the hash is
            // meaningful only when the answer is true.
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
        // A new hash per trigger keeps leftovers of a failed match out of the next one.
        QHash<QString, QString> parameters;
        // Matches come in registration order and hold copies of the handlers, so they remain
        // usable if a trigger is removed afterwards.
        if (matchesPattern(trigger.pattern, segments, &parameters))
            matches.push_back(Match{trigger.handler, parameters});
    }
    return matches;
}

} // namespace quorvalin
