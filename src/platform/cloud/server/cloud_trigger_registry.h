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
    // The ordering realm of the document (CloudRealm) and the commit's sequence number in it:
    // of two events of one realm, the one with the higher sequence was committed later.
    QString realm;
    qint64 sequence = 0;
    // Administrator rights, for this run of the handler only.
    std::shared_ptr<CloudDatabase> database;
};

// Server-side handlers that run after the commit that changed a matching document. Patterns name
// documents with wildcards in braces: "companies/{companyId}/announcements/{announcementId}".
//
// Delivery: the commit's own transaction writes one pending event per matching trigger and changed
// document into a durable outbox in the database (documents as stored, secrets sealed), so an
// acknowledged commit's events are never lost. A handler runs asynchronously, once the commit is
// stored, possibly in another process sharing the database or after a restart; at least
// once for every change, so maybe more than once, and in no promised order across documents (a
// retried event may run after a later one of the same document: compare sequence numbers where that
// matters). The event is done when its handler finishes without an exception. A handler that throws
// is run again later: 1 s after the first failure, the wait doubling after each further one up to 5
// minutes (by another process sharing the database at its next look, within a minute, once the
// failing one has gone), and at once when a backend with this trigger opens the database. A pending
// event is run by one live process at a time (a lease of one minute, renewed while the handler
// runs); the lease of a process that stopped is taken over once it runs out, or at once when the
// process is known to be gone. Events of a trigger name the module no longer has stay pending
// (logged once) until a module with that name runs them.
//
// Handlers must therefore be idempotent: running one twice for the same event leaves the same
// state as running it once. Write what the event determines, with set or merge at a document
// keyed by the event (its path, or its realm and sequence), rather than counting, adding
// documents with new ids or sending a message without remembering that it was sent.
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
    // The names of the triggers whose pattern names the document.
    QStringList matchingNames(const QString &documentPath) const;
    QStringList names() const;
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
