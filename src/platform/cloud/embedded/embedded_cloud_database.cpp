/*
 * Turns each request on a handle into work on the shared engine, done under that handle's
 * identity. Reads resolve the credentials to a caller, let injected faults act, ask a reader and,
 * for a client, file the answer in the cache. Commits and transactions both end in the engine's
 * commitWrites; listeners go to the ListenerHub. A QCoro::Task starts running when called, so what
 * a coroutine needs from the handle is copied into locals before its first wait, and code after a
 * co_await must use those copies.
 */
#include "platform/cloud/embedded/embedded_cloud_database.h"

#include "platform/cloud/embedded/checked_reader.h"
#include "platform/cloud/embedded/client_document_cache.h"
#include "platform/cloud/embedded/embedded_cloud_engine.h"
#include "platform/cloud/embedded/embedded_transaction.h"
#include "platform/cloud/embedded/listener_hub.h"
#include "platform/cloud/embedded/query_reader.h"
#include "platform/clock/clock.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

namespace {

CloudException noClientCache()
{
    return CloudException::unavailable(QStringLiteral("the server side keeps no client cache"));
}

} // namespace

EmbeddedCloudDatabase::EmbeddedCloudDatabase(std::shared_ptr<EmbeddedCloudEngine> engine, EmbeddedIdentity identity)
    : m_engine(std::move(engine)), m_identity(std::make_shared<const EmbeddedIdentity>(std::move(identity)))
{
    // The lambda holds the identity and not this handle, because pending reads and listener
    // callbacks share the cache and can outlive the handle.
    if (!m_identity->administrator)
        m_cache = std::make_shared<ClientDocumentCache>([identity = m_identity] { return identity->current(); });
}

EmbeddedCloudDatabase::~EmbeddedCloudDatabase() = default;

CloudCaller EmbeddedCloudDatabase::currentCaller() const
{
    return callerFor(m_identity->current());
}

CloudCaller EmbeddedCloudDatabase::callerFor(const CloudCredentials &credentials) const
{
    if (m_identity->administrator)
        return CloudCaller::administrator();
    return m_engine->reader().callerFor(credentials);
}

QCoro::Task<CloudDocumentSnapshot> EmbeddedCloudDatabase::get(QString documentPath, CloudSource source)
{
    // The handle may go while a fault delays the call: keep what is needed after the wait.
    const CloudPath path = CloudPath::document(documentPath);
    // A cache read ends in this branch: no fault is injected and no stored document is read.
    if (source == CloudSource::Cache) {
        if (!m_cache)
            throw noClientCache();
        co_return m_cache->document(path);
    }
    auto engine = m_engine;
    auto cache = m_cache;
    // Taken once, before any wait, so the read and the cache entry belong to the same identity
    // even if the user changes meanwhile.
    const CloudCredentials credentials = m_identity->current();
    const CloudCaller caller = callerFor(credentials);
    if (!engine->faults().isEmpty()) {
        auto waiting = engine->faults().apply(documentPath);
        co_await waiting;
    }
    // A document the client already holds in its current version is not decoded again.
    const CloudDocumentSnapshot *held = cache ? cache->held(credentials, path) : nullptr;
    // The pointer in held is looked up after the wait, and nothing suspends between that lookup
    // and this use, so no other coroutine on this thread can change the cache in between.
    CloudDocumentSnapshot snapshot = engine->reader().document(caller, path, held);
    if (cache)
        cache->rememberDocument(credentials, snapshot);
    co_return snapshot;
}

QCoro::Task<CloudQuerySnapshot> EmbeddedCloudDatabase::query(CloudQuery query, CloudSource source)
{
    query.validate();
    if (source == CloudSource::Cache) {
        if (!m_cache)
            throw noClientCache();
        m_engine->reader().checkQuery(query);
        co_return m_cache->query(query);
    }
    auto engine = m_engine;
    auto cache = m_cache;
    const CloudCredentials credentials = m_identity->current();
    const CloudCaller caller = callerFor(credentials);
    if (!engine->faults().isEmpty()) {
        auto waiting = engine->faults().apply(query.collectionPath());
        co_await waiting;
    }
    // Reading and decoding happen on the query reader's thread; this thread only takes the answer.
    auto reading = engine->queryReader().query(caller, query, Clock::instance().nowMicrosecondsSinceEpoch());
    CloudQuerySnapshot snapshot;
    // Only documents is filled; changes are worked out for listeners, against what each was last
    // told.
    snapshot.documents = co_await reading;
    if (cache)
        cache->rememberQuery(credentials, query, snapshot.documents);
    co_return snapshot;
}

QCoro::Task<void> EmbeddedCloudDatabase::commit(CloudWriteBatch batch)
{
    if (batch.isEmpty())
        co_return;
    auto engine = m_engine;
    // A resend of the same batch carries the same id, so its writes apply once.
    QString commitId = batch.commitId();
    // No read stamps are passed, so no read can have gone stale and the returned bool is dropped.
    auto committing = engine->commitWrites(batch.takeWrites(), currentCaller(), {}, std::move(commitId));
    co_await committing;
}

// Runs the body, then commits its writes with stamps of what it read. A false answer means a stamp
// no longer held, and the body runs again at once on a fresh transaction, so it must bear being
// run up to five times. An exception from the body leaves the loop with nothing committed for that
// attempt.
QCoro::Task<void> EmbeddedCloudDatabase::runTransaction(TransactionBody body)
{
    auto engine = m_engine;
    const CloudCaller caller = currentCaller();
    for (int attempt = 0; attempt < kMaxTransactionAttempts; ++attempt) {
        EmbeddedTransaction transaction(engine->reader(), engine->faults(), caller);
        auto running = body(transaction);
        co_await running;
        // A body that only read still goes through a commit, which checks that its reads hold.
        if (transaction.writes().empty() && transaction.reads().empty() && transaction.queryReads().empty())
            co_return;
        // Each attempt is a commit of its own: the attempts before wrote nothing.
        auto committing = engine->commitWrites(transaction.writes(), caller, transaction.reads(), CloudWriteBatch::newCommitId(),
                                               transaction.queryReads());
        if (co_await committing)
            co_return;
    }
    throw CloudException::aborted(QStringLiteral("documents read by the transaction kept changing"));
}

// The first snapshot does not arrive from inside this call: the hub queues the first evaluation on
// the event loop.
CloudListenerRegistration EmbeddedCloudDatabase::listen(const QString &documentPath, DocumentListener onSnapshot, ErrorListener onError)
{
    const CloudCredentials credentials = m_identity->current();
    if (m_cache) {
        // What the listener is told, the cache learns first.
        onSnapshot = [cache = m_cache, credentials, onSnapshot = std::move(onSnapshot)](const CloudDocumentSnapshot &snapshot) {
            // Filed under the credentials of registration; the hub stops the listener once the
            // handle presents others.
            cache->rememberDocument(credentials, snapshot);
            onSnapshot(snapshot);
        };
    }
    return m_engine->listeners()->add(ListenerHub::Listener{ListenerHub::DocumentListener{documentPath, std::move(onSnapshot)},
                                                            m_identity, credentials, std::move(onError)});
}

CloudListenerRegistration EmbeddedCloudDatabase::listen(const CloudQuery &query, QueryListener onSnapshot, ErrorListener onError)
{
    const CloudCredentials credentials = m_identity->current();
    if (m_cache) {
        onSnapshot = [cache = m_cache, credentials, query, onSnapshot = std::move(onSnapshot)](const CloudQuerySnapshot &snapshot) {
            cache->rememberQuery(credentials, query, snapshot.documents);
            onSnapshot(snapshot);
        };
    }
    return m_engine->listeners()->add(ListenerHub::Listener{ListenerHub::QueryListener{query, std::move(onSnapshot)},
                                                            m_identity, credentials, std::move(onError)});
}

QCoro::Task<void> EmbeddedCloudDatabase::probeReachability()
{
    auto engine = m_engine;
    if (!engine->faults().isEmpty()) {
        auto waiting = engine->faults().apply(QStringLiteral("companies"));
        co_await waiting;
    }
    // The version itself is not used: the probe answers by finishing or by throwing.
    engine->reader().dataVersion();
}

QCoro::Task<std::vector<QString>> EmbeddedCloudDatabase::documentPathsUnder(QString documentPath)
{
    const CloudPath path = CloudPath::document(documentPath);
    auto engine = m_engine;
    const CloudCaller caller = currentCaller();
    // Refused before the fault wait, so a caller without rights gets this error whatever faults
    // are set.
    if (!caller.admin)
        throw CloudException::permissionDenied(QStringLiteral("listing a document tree needs administrator rights"));
    if (!engine->faults().isEmpty()) {
        auto waiting = engine->faults().apply(documentPath);
        co_await waiting;
    }
    co_return engine->reader().documentPathsUnder(caller, path);
}

QCoro::Task<CloudMap> EmbeddedCloudDatabase::call(QString functionName, CloudMap data)
{
    auto engine = m_engine;
    const CloudCaller caller = currentCaller();
    engine->reader().admit(caller);
    // The function gets a database handle and account administration with administrator rights
    // whoever calls, so what this caller may do has to be decided in the function, from the caller
    // and account passed along.
    CloudFunctionCall request{caller, std::move(data), engine->administrator(), engine->reader().accountOf(caller),
                              engine->accountAdministration(CloudCaller::administrator())};
    auto calling = engine->module().functions().call(functionName, std::move(request));
    co_return co_await calling;
}

} // namespace quorvalin
