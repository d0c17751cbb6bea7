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
    // Administrator rights, for this run of the handler only.
    std::shared_ptr<CloudDatabase> database;
};

// Server-side handlers that run after the commit that changed a matching document. Patterns name
// documents with wildcards in braces: "companies/{companyId}/announcements/{announcementId}".
//
// A handler runs asynchronously, after the commit has been acknowledged, possibly in another
// process or after a restart; at least once for every change, so maybe more than once, and in no
// promised order across documents. Handlers must therefore be idempotent: running one twice for
// the same event leaves the same state as running it once (write what the event determines, with
// set or merge, rather than counting).
class CloudTriggerRegistry {
public:
    using Handler = std::function<QCoro::Task<void>(CloudTriggerEvent)>;

    // The name identifies the trigger in the pending events kept across restarts: keep it stable.
    void add(const QString &name, const QString &documentPattern, Handler handler);
    bool isEmpty() const { return m_triggers.empty(); }

    struct Match {
        QString name;
        Handler handler;
        QHash<QString, QString> parameters;
    };
    std::vector<Match> matching(const QString &documentPath) const;
    // The trigger of that name, for a pending event read back after a restart.
    std::optional<Match> named(const QString &name, const QString &documentPath) const;

    // Whether a pattern split at '/' names the path split at '/'; fills parameters when given.
    static bool matchesPattern(const QStringList &pattern, const QStringList &segments, QHash<QString, QString> *parameters = nullptr);

private:
    struct Trigger {
        QString name;
        QStringList pattern;
        Handler handler;
    };
    std::vector<Trigger> m_triggers;
};

} // namespace quorvalin
