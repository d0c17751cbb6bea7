#pragma once

#include "platform/cloud/cloud_map.h"

#include <QCoroTask>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

class CloudDatabase;

// What a trigger sees of one committed document change.
struct CloudTriggerEvent {
    QString path;
    QHash<QString, QString> parameters; // wildcard name -> segment ("companyId" -> "c1")
    std::optional<CloudMap> before;     // nothing: the document was created
    std::optional<CloudMap> after;      // nothing: the document was deleted
    CloudTimestamp commitTime;
    std::shared_ptr<CloudDatabase> database; // administrator rights
};

// Server-side handlers that run after the commit that changed a matching document. Patterns name
// documents with wildcards in braces: "companies/{companyId}/announcements/{announcementId}".
class CloudTriggerRegistry {
public:
    using Handler = std::function<QCoro::Task<void>(CloudTriggerEvent)>;

    // Returns an id for removeTrigger.
    int addTrigger(const QString &documentPattern, Handler handler);
    void removeTrigger(int id);
    bool isEmpty() const { return m_triggers.empty(); }

    struct Match {
        Handler handler;
        QHash<QString, QString> parameters;
    };
    std::vector<Match> matching(const QString &documentPath) const;

    // Whether a pattern split at '/' names the path split at '/'; fills parameters when given.
    static bool matchesPattern(const QStringList &pattern, const QStringList &segments, QHash<QString, QString> *parameters = nullptr);

private:
    struct Trigger {
        int id;
        QStringList pattern;
        Handler handler;
    };
    std::vector<Trigger> m_triggers;
    int m_nextId = 1;
};

} // namespace quorvalin
