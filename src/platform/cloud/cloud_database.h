#pragma once

#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_listener_registration.h"
#include "platform/cloud/cloud_query.h"
#include "platform/cloud/cloud_query_snapshot.h"
#include "platform/cloud/cloud_transaction.h"
#include "platform/cloud/cloud_write_batch.h"

#include <QCoroTask>

#include <functional>

namespace quorvalin {

enum class CloudSource { Default, Server, Cache };

// The cloud document database as the application sees it. Everything is asynchronous, even where
// the embedded engine could answer at once, so that a networked backend can take its place.
// Failures are CloudException with the code text.
//
// What feature code may rely on, whichever backend answers:
// - Identity: every request carries the credentials of the handle's sign-in (a session token);
//   the backend checks them and derives the caller from them, and the access rules judge every
//   request for that caller. A client never names a uid of its own. A token of no open session
//   fails with "unauthenticated".
// - Administrator rights exist only on the server side, inside a function or trigger handler
//   (CloudServerModule); no client handle has them.
// - A networked get costs 10 to 20 times an embedded one: where one query serves, never loop
//   over single gets.
class CloudDatabase {
public:
    using TransactionBody = std::function<QCoro::Task<void>(CloudTransaction &)>;
    using DocumentListener = std::function<void(const CloudDocumentSnapshot &)>;
    using QueryListener = std::function<void(const CloudQuerySnapshot &)>;
    using ErrorListener = std::function<void(const CloudException &)>;

    virtual ~CloudDatabase() = default;

    // Arguments are taken by value: a coroutine may outlive its caller's temporaries.
    // A missing document answers a snapshot with exists == false.
    virtual QCoro::Task<CloudDocumentSnapshot> get(QString documentPath, CloudSource source = CloudSource::Default) = 0;
    virtual QCoro::Task<CloudQuerySnapshot> query(CloudQuery query, CloudSource source = CloudSource::Default) = 0;
    // All writes or none; an empty batch writes nothing.
    virtual QCoro::Task<void> commit(CloudWriteBatch batch) = 0;
    // Runs the body, then commits its writes; runs it again when a document it read changed
    // before the commit, at most 5 attempts in all, then fails with "aborted". An exception
    // from the body ends the transaction with nothing written.
    virtual QCoro::Task<void> runTransaction(TransactionBody body) = 0;

    // Live snapshots, always on the UI thread: the first one soon after registration (never
    // inside this call), then one after each commit that changes the result. After an error
    // (for example "permission-denied") the listener is stopped.
    virtual CloudListenerRegistration listen(const QString &documentPath, DocumentListener onSnapshot, ErrorListener onError = {}) = 0;
    virtual CloudListenerRegistration listen(const CloudQuery &query, QueryListener onSnapshot, ErrorListener onError = {}) = 0;

    // Whether the database answers; returns no data. Open to callers who are not signed in.
    virtual QCoro::Task<void> probeReachability() = 0;
    // A callable function by name; "not-found" for an unknown one.
    virtual QCoro::Task<CloudMap> call(QString functionName, CloudMap data) = 0;

    QCoro::Task<void> set(QString documentPath, CloudMap data);
    QCoro::Task<void> merge(QString documentPath, CloudMap data);
    QCoro::Task<void> update(QString documentPath, std::vector<std::pair<QString, CloudValue>> fields);
    QCoro::Task<void> remove(QString documentPath);
};

} // namespace quorvalin
