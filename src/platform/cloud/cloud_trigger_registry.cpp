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
    std::erase_if(m_triggers, [id](const Trigger &trigger) { return trigger.id == id; });
}

std::vector<CloudTriggerRegistry::Match> CloudTriggerRegistry::matching(const QString &documentPath) const
{
    std::vector<Match> matches;
    const QStringList segments = documentPath.split(QLatin1Char('/'));
    for (const Trigger &trigger : m_triggers) {
        if (trigger.pattern.size() != segments.size())
            continue;
        QHash<QString, QString> parameters;
        bool matched = true;
        for (int i = 0; i < segments.size() && matched; ++i) {
            const QString &part = trigger.pattern[i];
            if (part.startsWith(QLatin1Char('{')) && part.endsWith(QLatin1Char('}')))
                parameters.insert(part.mid(1, part.size() - 2), segments[i]);
            else
                matched = part == segments[i];
        }
        if (matched)
            matches.push_back(Match{trigger.handler, parameters});
    }
    return matches;
}

} // namespace quorvalin
