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
// Every call is checked against the access rules for the signed-in caller; failures are
// CloudException with the code text.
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
    //
    // Commit order and time per realm: everything under companies/{id} is one ordering realm,
    // and all other top-level collections together are one more (CloudRealm). A commit takes, in
    // every realm it writes to, that realm's next sequence number: 1, 2, 3, ... with no gap and
    // no repeat, whichever process or client commits. Its commit time (update times, server
    // timestamps) is later than that of every commit before it, so commit times strictly increase
    // with the sequence numbers of each realm. Nothing else orders commits of different realms.
    //
    // Applied once: the commit carries the batch's commit id (CloudWriteBatch), and a commit
    // whose id was applied in the last 24 hours succeeds again without writing anything (no
    // listener or trigger hears of it). "deadline-exceeded" means the outcome is unknown: the
    // writes may or may not be stored. Resending the same batch, or a copy of it, is repeat-safe;
    // building the batch again is not (an increment or array union would apply twice).
    // FirestoreRetry (core/utils/firestore_retry.h) calls its action afresh for each attempt and
    // requires a repeat-safe action: commit one batch made outside the action
    // (`FirestoreRetry::run([db, batch] { return db->commit(batch); })`). The set, merge, update
    // and remove helpers below build a new batch on each call: repeat-safe only when applying
    // their writes twice leaves what applying them once does.
    virtual QCoro::Task<void> commit(CloudWriteBatch batch) = 0;
    // Runs the body, then commits its writes; runs it again when a document it read changed
    // before the commit, at most 5 attempts in all, then fails with "aborted". An exception
    // from the body ends the transaction with nothing written.
    //
    // Each attempt commits under a new commit id: an attempt that is run again wrote nothing.
    // A transaction whose answer was lost ("deadline-exceeded") may have been applied, and
    // running it again runs the body on the state it left: it is repeat-safe only when the body
    // sees that (it reads a document the commit writes, such as a marker keyed by the
    // operation, and writes nothing when the work is done).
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
