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
#include <vector>

namespace quorvalin {

// Where a read is answered from. Default and Server read the database (fromCache false). Cache
// reads only the client cache: nothing reaches the database, so neither the rules nor the faults
// are consulted, and the answer may be behind the database.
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
//
// Client cache: each client handle (from CloudBackend::connect) keeps the documents delivered to
// it by get, query and listener snapshots, each as last delivered; a document read as missing is
// remembered as missing. A query's answer (a live one's removals among them) also updates the
// cached documents of its collection that it left out: left out of an answer for the whole
// collection, a document is missing; one that matched the query as cached and would stand within
// the answer is forgotten, since it may only have stopped matching. The handle's own writes reach
// the cache only through such deliveries. The cache belongs to the credentials it was filled
// under: before the handle uses it with other credentials it is emptied, so one user never reads
// documents delivered to another. With CloudSource::Cache, get answers the cached document with
// fromCache true, or fails with "unavailable" for a document never delivered; query runs the
// query's filters, orderings and limits over the cached documents of its collection (fromCache
// true, possibly empty). Server-side handles (the administrator) keep no cache: Cache fails
// there with "unavailable".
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
    // Runs the body, then commits its writes; runs it again when a document it read changed, or a
    // query it read would answer otherwise, before the commit: at most 5 attempts in all, then it
    // fails with "aborted". An exception from the body ends the transaction with nothing written.
    //
    // Each attempt commits under a new commit id: an attempt that is run again wrote nothing.
    // A transaction whose answer was lost ("deadline-exceeded") may have been applied, and
    // running it again runs the body on the state it left: it is repeat-safe only when the body
    // sees that (it reads a document the commit writes, such as a marker keyed by the
    // operation, and writes nothing when the work is done).
    virtual QCoro::Task<void> runTransaction(TransactionBody body) = 0;

    // Live snapshots, always on the UI thread: the first one soon after registration (never
    // inside this call), then one whenever commits changed the result. A snapshot may merge
    // several commits: only the newest state is promised, not every state in between, and a
    // query snapshot's changes lead from the result last delivered to that listener to the new
    // one. A client's own listeners have seen its commit before its commit() (or set, merge,
    // update, remove, runTransaction) returns: their snapshot of it was delivered first.
    // Errors: "unavailable" and "deadline-exceeded" pause a listener. It stays registered, tells
    // nobody, retries by itself (the embedded backend after 1 s, doubling up to 30 s, and at
    // once when it hears of the next commit of its document or collection) and delivers the
    // newest state again once its reads succeed.
    // "permission-denied", "unauthenticated" (also when the handle's credentials change),
    // "invalid-argument" and every other error end the listener; onError hears it once and no
    // snapshot follows.
    virtual CloudListenerRegistration listen(const QString &documentPath, DocumentListener onSnapshot, ErrorListener onError = {}) = 0;
    virtual CloudListenerRegistration listen(const CloudQuery &query, QueryListener onSnapshot, ErrorListener onError = {}) = 0;

    // Whether the database answers; returns no data. Open to callers who are not signed in.
    virtual QCoro::Task<void> probeReachability() = 0;
    // Lets the client reach the server again after its network was switched off. No backend
    // switches it off yet, so by default there is nothing to do.
    virtual QCoro::Task<void> enableNetwork();
    // A callable function by name; "not-found" for an unknown one.
    virtual QCoro::Task<CloudMap> call(QString functionName, CloudMap data) = 0;

    // Administrator rights only: a server-side handler's handle answers, every client handle
    // fails with "permission-denied" (as does this default, for handles that are no backend's).
    // The paths of the document, when it exists, and of every document in its subcollections at
    // any depth, in no promised order; ids may hold any character. A tree of one company is read
    // in one go: keep it to thousands of documents.
    virtual QCoro::Task<std::vector<QString>> documentPathsUnder(QString documentPath);

    // Deletes the documents in commits of at most CloudWriteBatch::kMaxWrites, in the order given,
    // so that listeners and triggers hear of each deletion as of any other. A failure leaves the
    // commits before it applied; deleting again is repeat-safe.
    QCoro::Task<void> removeDocuments(std::vector<QString> documentPaths);

    QCoro::Task<void> set(QString documentPath, CloudMap data);
    QCoro::Task<void> merge(QString documentPath, CloudMap data);
    QCoro::Task<void> update(QString documentPath, std::vector<std::pair<QString, CloudValue>> fields);
    QCoro::Task<void> remove(QString documentPath);
};

} // namespace quorvalin
