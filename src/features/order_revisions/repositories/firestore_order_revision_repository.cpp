/*
 * Reads and writes order revisions in Firestore and keeps a local store in step as the fallback
 * for one-time reads. Such a read passes the guard, resolves the tenant's paths, runs its query
 * inside attempt, and turns to the local store when the query fails or brings nothing. Writes go
 * to the cloud first and to the local store after it. The live watch works apart from this: free
 * functions share one RevisionBadgeWatch, which holds the latest answer of each query and delivers
 * the joined sets until an error or its registration stops it.
 */
#include "features/order_revisions/repositories/firestore_order_revision_repository.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/cloud_readable_records.h"
#include "core/firebase/firestore_scope.h"
#include "core/utils/detached_task.h"
#include "features/order_revisions/repositories/order_revision_cloud_form.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_query.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

#include <exception>
#include <optional>
#include <memory>
#include <utility>

namespace quorvalin {

namespace {

const QString kRevisionOrderIdField = QStringLiteral("orderId");

void reportRevisionFallback(const char *line, const std::exception_ptr &failure)
{
    qDebug().noquote() << QString::fromLatin1(line) + failureText(failure);
}

// The queries of a scope: the whole collection, or "orderId" in each run of ids.
std::vector<CloudQuery> revisionScopeQueries(const FirestorePathResolver &scope, const OrderRevisionReadScope &readScope)
{
    const CloudQuery collection(scope.orderRevisionsCollection());
    if (readScope.isWholeCollection())
        return {collection};
    std::vector<CloudQuery> queries;
    // Each chunk becomes one In query: 70 ids in runs of 30 give three queries, for 30, 30 and 10
    // ids. No chunks give an empty vector, which the callers take as nothing to ask.
    for (const QStringList &chunk : readScope.chunks()) {
        CloudArray ids;
        ids.reserve(size_t(chunk.size()));
        for (const QString &id : chunk)
            ids.emplace_back(id);
        queries.push_back(collection.where(kRevisionOrderIdField, CloudFilterOperator::In, CloudValue(std::move(ids))));
    }
    return queries;
}

// Missing: none. A document that does not read fails like a failed read.
QCoro::Task<std::optional<OrderRevision>> readCloudRevision(FirestorePathResolver scope, QString revisionId)
{
    auto reading = scope.database()->get(FirestoreOrderRevisionRepository::documentPath(scope, revisionId));
    const CloudDocumentSnapshot document = co_await reading;
    if (!document.exists)
        co_return std::nullopt;
    co_return OrderRevisionCloudForm::decode(document.id, document.data);
}

// Both parameters are values, so the coroutine frame owns its copies while the query is awaited. A
// reference could dangle once the caller's temporary is gone.
QCoro::Task<std::vector<CloudDocumentSnapshot>> queryCloudRevisions(FirestorePathResolver scope, CloudQuery query)
{
    auto reading = scope.database()->query(std::move(query));
    const CloudQuerySnapshot snapshot = co_await reading;
    co_return snapshot.documents;
}

// Relies on revisions ascending by number, because it searches from the back: with 1 pending, 2
// pending and 3 not pending it returns 2. An empty list, or one with no pending revision, gives
// none.
std::optional<OrderRevision> highestPendingRevision(const std::vector<OrderRevision> &revisions)
{
    for (auto it = revisions.rbegin(); it != revisions.rend(); ++it) {
        if (isPendingRevisionStatus(it->status()))
            return *it;
    }
    return std::nullopt;
}

// One live badge watch: one listener per query of the scope, joined. Stopped by its
// registration, after which no sets and no error follow.
struct RevisionBadgeWatch {
    FirestorePathResolver scope;
    OrderRevisionReadScope readScope = {};
    OrderRevisionRepository::BadgeSetsWatcher onSets = {};
    OrderRevisionRepository::WatchErrorHandler onError = {};
    std::vector<CloudListenerRegistration> listeners = {};
    // The latest readable revisions of each query; none until it has answered once.
    std::vector<std::optional<std::vector<OrderRevision>>> answers = {};
    // Per query, the number of the latest snapshot: a decode that ends after a later one began
    // is dropped.
    std::vector<quint64> generations = {};
    // Never set back to false. Work that resumes after a suspension checks it before it touches
    // the listeners or calls a handler.
    bool stopped = false;
};

// The flag is set before the listeners are removed, so a callback that runs during the removal
// already sees a stopped watch. This can run twice for one watch: after an error, and again when
// the registration is removed.
void stopRevisionBadgeWatch(RevisionBadgeWatch &watch)
{
    watch.stopped = true;
    for (CloudListenerRegistration &listener : watch.listeners)
        listener.remove();
}

// The first failure wins. If three queries fail one after another, the first stops the watch and
// reaches onError, and the other two return at the stopped check.
void reportRevisionWatchError(const std::shared_ptr<RevisionBadgeWatch> &watch, std::exception_ptr failure)
{
    if (watch->stopped)
        return;
    stopRevisionBadgeWatch(*watch);
    // A copy: the handler may end the watch.
    const OrderRevisionRepository::WatchErrorHandler onError = watch->onError;
    if (onError)
        onError(std::move(failure));
}

// Joins the latest answers of all queries, in query order, and passes on the badge sets of the
// whole. With three queries and two answers nothing is delivered, since sets built from part of
// the scope would look complete. With no queries the loop does not run, and the sets are those of
// an empty list.
void deliverRevisionBadgeSets(const std::shared_ptr<RevisionBadgeWatch> &watch)
{
    std::vector<OrderRevision> revisions;
    for (const std::optional<std::vector<OrderRevision>> &answer : watch->answers) {
        if (!answer)
            return; // not every query has answered yet
        revisions.insert(revisions.end(), answer->begin(), answer->end());
    }
    const OrderRevisionRepository::BadgeSetsWatcher onSets = watch->onSets;
    if (onSets)
        onSets(watch->readScope.badgeSetsOf(revisions));
}

// Decodes one snapshot of one query and delivers if it is still the latest. Only a weak pointer is
// kept across the decode, so a slow decode does not keep a dropped watch alive. Example: snapshot
// 4 is being decoded when snapshot 5 arrives and raises the generation to 5; when 4 finishes, 4 is
// not 5 and its revisions are dropped, even if 5 finished first.
QCoro::Task<void> takeRevisionBadgeSnapshot(std::weak_ptr<RevisionBadgeWatch> weak, size_t index, std::vector<CloudDocumentSnapshot> documents)
{
    quint64 generation = 0;
    // The number has to be taken before the first suspension, so that numbers follow the order in
    // which the snapshots came in and not the order in which their decodes end.
    if (const std::shared_ptr<RevisionBadgeWatch> watch = weak.lock())
        generation = ++watch->generations[index];
    auto decoding = FirestoreOrderRevisionRepository::readableRevisions(std::move(documents));
    const std::vector<OrderRevision> revisions = co_await decoding;
    const std::shared_ptr<RevisionBadgeWatch> watch = weak.lock();
    if (!watch || watch->stopped || watch->generations[index] != generation)
        co_return;
    // Only this query's slot is replaced; the other queries keep their last answer for the join.
    watch->answers[index] = revisions;
    deliverRevisionBadgeSets(watch);
}

QCoro::Task<void> startRevisionBadgeWatch(std::shared_ptr<RevisionBadgeWatch> watch)
{
    // The caller already holds its registration by now, so a guard failure cannot be thrown to it.
    // attempt keeps the failure as a value, and it goes to onError instead.
    auto passing = attempt(FirebaseConnectivityGuard::requireAccess());
    const Attempt<void> passed = co_await passing;
    // The registration may have been removed while the guard was awaited; no listener may be
    // started then.
    if (watch->stopped)
        co_return;
    if (passed.failure) {
        reportRevisionWatchError(watch, passed.failure);
        co_return;
    }
    // The watch owns its listeners, so callbacks that held it strongly could form a cycle that
    // keeps both alive. The strong references are the registration's and, during the start, this
    // coroutine's.
    const std::weak_ptr<RevisionBadgeWatch> weak = watch;
    try {
        const std::vector<CloudQuery> queries = revisionScopeQueries(watch->scope, watch->readScope);
        if (queries.empty()) {
            // No order to ask about: the answer is known at once.
            deliverRevisionBadgeSets(watch);
            co_return;
        }
        // Both vectors get their full size before the first listen call, because the callbacks
        // index into them. If answers grew along with the listeners, the first query's answer
        // would pass for the whole scope.
        watch->answers.assign(queries.size(), std::nullopt);
        watch->generations.assign(queries.size(), 0);
        for (size_t index = 0; index < queries.size() && !watch->stopped; ++index) {
            watch->listeners.push_back(watch->scope.database()->listen(
                queries[index],
                [weak, index](const CloudQuerySnapshot &snapshot) {
                    DetachedTask::start(takeRevisionBadgeSnapshot(weak, index, snapshot.documents));
                },
                [weak](const CloudException &error) {
                    if (const std::shared_ptr<RevisionBadgeWatch> ended = weak.lock())
                        reportRevisionWatchError(ended, std::make_exception_ptr(error));
                }));
        }
    } catch (...) {
        // A throw halfway through the start ends the whole watch: if the third of three listen
        // calls fails, the two listeners already in the list are removed and onError gets the
        // failure.
        reportRevisionWatchError(watch, std::current_exception());
    }
}

} // namespace

FirestoreOrderRevisionRepository::FirestoreOrderRevisionRepository(std::shared_ptr<LocalOrderRevisionRepository> local)
    : FirestoreOrderRevisionRepository(std::move(local), &FirestoreScope::active)
{
    FirebaseBootstrap::requireDatabase();
}

// Does not ask for the database, unlike the constructor above, so the resolver passed in has to
// lead to a usable one by the time of the first call.
FirestoreOrderRevisionRepository::FirestoreOrderRevisionRepository(std::shared_ptr<LocalOrderRevisionRepository> local, ScopeResolver scope)
    : m_local(std::move(local)), m_scope(std::move(scope))
{
}

QString FirestoreOrderRevisionRepository::documentPath(const FirestorePathResolver &scope, const QString &revisionId)
{
    // An id holding "/" would otherwise name a document further down.
    CloudPath::checkSegment(revisionId);
    return scope.orderRevisionsCollection() + QLatin1Char('/') + revisionId;
}

// Turns a decode failure into a value, so one bad document does not fail the whole list. The id
// and update time are filled in either way, and a record left empty marks the document as
// unreadable. Only exceptions derived from std::exception are caught.
CloudDecodedDocument<OrderRevision> FirestoreOrderRevisionRepository::decodeDocument(const CloudDocumentSnapshot &document)
{
    CloudDecodedDocument<OrderRevision> decoded{document.id, document.updateTime, std::nullopt, QString()};
    try {
        decoded.record = OrderRevisionCloudForm::decode(document.id, document.data);
    } catch (const std::exception &error) {
        decoded.failure = QString::fromUtf8(error.what());
    }
    return decoded;
}

void FirestoreOrderRevisionRepository::reportUnreadable(const CloudDecodedDocument<OrderRevision> &decoded)
{
    qDebug().noquote() << QStringLiteral("Skipped an order revision document that does not read: %1 (%2)").arg(decoded.id, decoded.failure);
}

QCoro::Task<std::vector<OrderRevision>> FirestoreOrderRevisionRepository::readableRevisions(std::vector<CloudDocumentSnapshot> documents)
{
    auto reading = CloudReadableRecords::readable<OrderRevision>(std::move(documents), &decodeDocument, &reportUnreadable);
    const std::vector<OrderRevision> revisions = co_await reading;
    co_return revisions;
}

QCoro::Task<std::vector<CloudDocumentSnapshot>> FirestoreOrderRevisionRepository::scopeDocuments(OrderRevisionReadScope scope) const
{
    const FirestorePathResolver paths = m_scope();
    std::vector<CloudDocumentSnapshot> documents;
    // The queries run one after another on the same paths, so all runs read the same tenant. If
    // one fails, its exception ends the task and the answers gathered so far are lost; the caller
    // then falls back for the whole scope and does not mix cloud and local revisions.
    for (const CloudQuery &query : revisionScopeQueries(paths, scope)) {
        auto reading = queryCloudRevisions(paths, query);
        const std::vector<CloudDocumentSnapshot> answer = co_await reading;
        documents.insert(documents.end(), answer.begin(), answer.end());
    }
    co_return documents;
}

QCoro::Task<std::optional<OrderRevision>> FirestoreOrderRevisionRepository::getRevisionById(QString revisionId)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    // The attempt covers the decode as well as the fetch, so a document that exists but does not
    // read is also answered from the local store.
    auto reading = attempt(readCloudRevision(m_scope(), revisionId));
    const Attempt<std::optional<OrderRevision>> read = co_await reading;
    // Without a failure, read.value holds the lookup's own optional, which is empty for a missing
    // document. Both a failure and an empty lookup go on to the local store.
    if (read.failure)
        reportRevisionFallback("Firestore order revision lookup failed: ", read.failure);
    else if (*read.value) {
        const std::optional<OrderRevision> revision = *read.value;
        co_return revision;
    }
    auto falling = m_local->getRevisionById(revisionId);
    const std::optional<OrderRevision> local = co_await falling;
    co_return local;
}

QCoro::Task<std::vector<OrderRevision>> FirestoreOrderRevisionRepository::getRevisionsByOrderId(QString orderId)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver paths = m_scope();
    // The ascending order is part of the result: highestPendingRevision searches from the back and
    // allocateNextRevisionNumber takes the last entry. Firestore leaves documents without a
    // revisionNumber out of a query ordered by it.
    const CloudQuery query = CloudQuery(paths.orderRevisionsCollection())
                                 .where(kRevisionOrderIdField, CloudFilterOperator::Equal, CloudValue(orderId))
                                 .orderBy(QStringLiteral("revisionNumber"));
    auto reading = attempt(queryCloudRevisions(paths, query));
    const Attempt<std::vector<CloudDocumentSnapshot>> read = co_await reading;
    if (read.failure) {
        reportRevisionFallback("Firestore order revision list failed: ", read.failure);
    } else {
        auto decoding = readableRevisions(*read.value);
        const std::vector<OrderRevision> revisions = co_await decoding;
        // Tested after decoding, so an order whose cloud documents are all unreadable also falls
        // back to the local store.
        if (!revisions.empty())
            co_return revisions;
    }
    auto falling = m_local->getRevisionsByOrderId(orderId);
    const std::vector<OrderRevision> local = co_await falling;
    co_return local;
}

QCoro::Task<std::optional<OrderRevision>> FirestoreOrderRevisionRepository::getPendingRevisionByOrderId(QString orderId)
{
    // The guard and the local fallback come with this call, and so does the ascending order that
    // the search below needs.
    auto listing = getRevisionsByOrderId(orderId);
    const std::vector<OrderRevision> revisions = co_await listing;
    co_return highestPendingRevision(revisions);
}

QCoro::Task<QSet<QString>> FirestoreOrderRevisionRepository::getPendingRevisionOrderIds(OrderRevisionReadScope scope)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    auto reading = attempt(scopeDocuments(scope));
    const Attempt<std::vector<CloudDocumentSnapshot>> read = co_await reading;
    // The fallback depends on the documents, not on the resulting set. When the scope has
    // documents but none is pending, the empty set is the answer; the local store is asked only
    // after a failed query or when no document came back.
    if (read.failure) {
        reportRevisionFallback("Firestore pending revision lookup failed: ", read.failure);
    } else if (!read.value->empty()) {
        auto decoding = readableRevisions(*read.value);
        const std::vector<OrderRevision> revisions = co_await decoding;
        co_return scope.pendingOrderIdsOf(revisions);
    }
    auto falling = m_local->getPendingRevisionOrderIds(scope);
    const QSet<QString> local = co_await falling;
    co_return local;
}

QCoro::Task<OrderRevisionBadgeSets> FirestoreOrderRevisionRepository::getRevisionBadgeSets(OrderRevisionReadScope scope)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    auto reading = attempt(scopeDocuments(scope));
    const Attempt<std::vector<CloudDocumentSnapshot>> read = co_await reading;
    // Same rule as for the pending order ids: once any document is found the cloud decides, even
    // if the sets come out empty.
    if (read.failure) {
        reportRevisionFallback("Firestore revision badge sets lookup failed: ", read.failure);
    } else if (!read.value->empty()) {
        auto decoding = readableRevisions(*read.value);
        const std::vector<OrderRevision> revisions = co_await decoding;
        co_return scope.badgeSetsOf(revisions);
    }
    auto falling = m_local->getRevisionBadgeSets(scope);
    const OrderRevisionBadgeSets local = co_await falling;
    co_return local;
}

CloudListenerRegistration FirestoreOrderRevisionRepository::watchRevisionBadgeSets(OrderRevisionReadScope scope, BadgeSetsWatcher onSets,
                                                                                   WatchErrorHandler onError)
{
    auto watch = std::make_shared<RevisionBadgeWatch>(RevisionBadgeWatch{
        .scope = m_scope(), .readScope = std::move(scope), .onSets = std::move(onSets), .onError = std::move(onError)});
    // The start runs detached, so the caller does not wait for the guard.
    DetachedTask::start(startRevisionBadgeWatch(watch));
    // The registration holds the watch strongly and so keeps it alive once the start has ended;
    // the listeners' callbacks do not.
    return CloudListenerRegistration([watch] { stopRevisionBadgeWatch(*watch); });
}

QCoro::Task<int> FirestoreOrderRevisionRepository::allocateNextRevisionNumber(QString orderId)
{
    auto listing = getRevisionsByOrderId(orderId);
    const std::vector<OrderRevision> revisions = co_await listing;
    // The list ascends, so its last entry has the highest number: 1, 2 and 5 give 6, and gaps are
    // not filled. Nothing is written here; the number is taken only once a revision is saved with
    // it.
    co_return revisions.empty() ? 1 : revisions.back().revisionNumber() + 1;
}

QCoro::Task<void> FirestoreOrderRevisionRepository::saveRevision(OrderRevision revision)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver paths = m_scope();
    auto writing = paths.database()->set(documentPath(paths, revision.id()), OrderRevisionCloudForm::encode(revision));
    co_await writing;
    // Runs only once the cloud write has succeeded. It is not wrapped in attempt, so a failing
    // local save reaches the caller although the cloud already holds the revision.
    auto copying = m_local->saveRevision(revision);
    co_await copying;
}

QCoro::Task<void> FirestoreOrderRevisionRepository::updateOperationalCostInclVat(QString revisionId, double amount)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver paths = m_scope();
    std::vector<std::pair<QString, CloudValue>> fields;
    fields.emplace_back(QStringLiteral("operationalCostInclVat"), CloudValue(amount));
    auto writing = paths.database()->update(documentPath(paths, revisionId), std::move(fields));
    co_await writing;
    // Comes after the awaited update, so when the cloud has no such document the call ends there
    // and the local amount stays as it was.
    auto copying = m_local->updateOperationalCostInclVat(revisionId, amount);
    co_await copying;
}

} // namespace quorvalin
