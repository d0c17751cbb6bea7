/*
 * Stores discount requests in the cloud and keeps a local repository in step, so that a failed
 * read still has something to answer from. Each public method awaits the connectivity guard, then
 * runs one of the free coroutines above it, which talks to the database and copies the answer into
 * the local repository. The reads are wrapped in attempt, so a failure there becomes a value and
 * leads to the local copy, while a failed save reaches the caller. The badge watch runs apart from
 * its caller: a shared state object joins the starting task, the listener's callbacks and the
 * registration handed back.
 */
#include "features/offers/repositories/firestore_discount_request_repository.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "core/utils/detached_task.h"
#include "features/offers/models/discount_request_stale_state_exception.h"
#include "features/offers/repositories/firestore_discount_request_mapping.h"
#include "features/offers/utils/discount_request_list_badge_resolver.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

#include <algorithm>

namespace quorvalin {

namespace {

QString discountRequestDocumentPath(const FirestorePathResolver &scope, const QString &id)
{
    // An id holding "/" would otherwise name a document further down.
    CloudPath::checkSegment(id);
    // The check has to come first, because the id is joined on as it stands: "r1" gives the
    // collection path followed by "/r1".
    return scope.discountRequestsCollection() + QLatin1Char('/') + id;
}

// One damaged document must not hide every other request of a list.
std::vector<DiscountRequest> readableDiscountRequests(const std::vector<CloudDocumentSnapshot> &documents)
{
    std::vector<DiscountRequest> requests;
    requests.reserve(documents.size());
    for (const CloudDocumentSnapshot &document : documents) {
        try {
            // A FormatError from the mapping ends up in the catch below, so of three documents
            // with a damaged second one the first and third are returned, in query order.
            requests.push_back(FirestoreDiscountRequestMapping::fromDocument(document));
        } catch (const std::exception &error) {
            qDebug().noquote() << "Skipped a discount request document that cannot be read:" << document.id << error.what();
        }
    }
    return requests;
}

// Shared by the one-time read and the watch, so both see the same set of requests. Cancelled
// requests are not among the statuses asked for and so never reach the badge resolver through
// here.
CloudQuery discountListBadgeQuery(const FirestorePathResolver &scope, const std::optional<QString> &requesterFilterUserId)
{
    CloudQuery query(scope.discountRequestsCollection());
    // An empty id counts as no filter, just like an absent one: the badges then cover the requests
    // of all members.
    if (requesterFilterUserId && !requesterFilterUserId->isEmpty())
        query = query.where(QStringLiteral("requestedByUserId"), CloudFilterOperator::Equal, *requesterFilterUserId);
    return query.where(QStringLiteral("status"), CloudFilterOperator::In,
                       CloudArray{QStringLiteral("pending"), QStringLiteral("completed"), QStringLiteral("rejected")});
}

// Runs inside the transaction. The path and the patch are taken by value because they must outlive
// the suspension at the read; the transaction is only referenced and has to stay alive until this
// ends.
QCoro::Task<void> moveDiscountRequestOn(CloudTransaction &transaction, QString path, FirestoreDiscountRequestMapping::Patch patch)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot stored = co_await reading;
    if (!stored.exists)
        throw CloudException::notFound(QStringLiteral("The discount request does not exist."));
    // Any stored status other than the text "pending" counts as stale, including one of another
    // type. The check and the update share one transaction, so a change by someone else between
    // them cannot be overwritten unnoticed.
    if (stored.get(QStringLiteral("status")) != CloudValue(QStringLiteral("pending")))
        throw DiscountRequestStaleStateException();
    transaction.update(path, std::move(patch));
}

// Chooses between a whole write and a guarded step. The path and the patch are worked out before
// the database is asked for anything, so a bad id or a completed request without its date fails
// with nothing written.
QCoro::Task<void> writeDiscountRequest(FirestorePathResolver scope, DiscountRequest request)
{
    const QString path = discountRequestDocumentPath(scope, request.id());
    const std::optional<FirestoreDiscountRequestMapping::Patch> patch = FirestoreDiscountRequestMapping::lifecyclePatch(request);
    // No patch means the request is still pending; it is written whole, with no transaction and no
    // look at the stored status.
    if (!patch) {
        auto writing = scope.database()->set(path, FirestoreDiscountRequestMapping::toDocument(request));
        co_await writing;
        co_return;
    }
    const FirestoreDiscountRequestMapping::Patch fields = *patch;
    // The captures are copied into the coroutine on each call. Firestore may run a transaction
    // function again after a conflict, and the patch moved away by the first run would otherwise
    // be missing in the second.
    auto moving = scope.database()->runTransaction(
        [path, fields](CloudTransaction &transaction) { return moveDiscountRequestOn(transaction, path, fields); });
    co_await moving;
}

QCoro::Task<std::optional<DiscountRequest>> readDiscountRequestById(FirestorePathResolver scope,
                                                                    std::shared_ptr<LocalDiscountRequestRepository> local, QString id)
{
    // Asking the server makes a lost connection fail here instead of giving an old cached
    // document; getRequestById then turns to the local copy.
    auto reading = scope.database()->get(discountRequestDocumentPath(scope, id), CloudSource::Server);
    const CloudDocumentSnapshot document = co_await reading;
    if (!document.exists)
        co_return std::nullopt;
    // Unlike in the lists, a damaged document is not skipped but throws, which the caller treats
    // as a failed read.
    const DiscountRequest request = FirestoreDiscountRequestMapping::fromDocument(document);
    auto saving = local->saveRequest(request);
    // Awaited inside the attempt of the caller, so a failing local save also counts as a failed
    // read.
    co_await saving;
    co_return request;
}

QCoro::Task<std::vector<DiscountRequest>> readDiscountRequestsByOffer(FirestorePathResolver scope,
                                                                      std::shared_ptr<LocalDiscountRequestRepository> local,
                                                                      QString offerId)
{
    // The query carries no order; the sort below supplies it.
    const CloudQuery query =
        CloudQuery(scope.discountRequestsCollection()).where(QStringLiteral("offerId"), CloudFilterOperator::Equal, offerId);
    auto reading = scope.database()->query(query, CloudSource::Server);
    const CloudQuerySnapshot snapshot = co_await reading;
    std::vector<DiscountRequest> requests = readableDiscountRequests(snapshot.documents);
    // Newest first. Being stable, the sort keeps the query's order for equal dates: requests of
    // the 3rd (A), 5th (B) and 3rd (C) come out as B, A, C.
    std::stable_sort(requests.begin(), requests.end(),
                     [](const DiscountRequest &a, const DiscountRequest &b) { return a.requestedAt() > b.requestedAt(); });
    // An empty list is passed on as well, so an offer whose requests are gone from the cloud does
    // not keep its local ones. Documents that could not be read are missing from the list too.
    auto replacing = local->replaceRequestsForOfferId(offerId, requests);
    co_await replacing;
    co_return requests;
}

QCoro::Task<std::optional<DiscountRequest>> readPendingDiscountRequest(FirestorePathResolver scope,
                                                                       std::shared_ptr<LocalDiscountRequestRepository> local,
                                                                       QString offerId)
{
    // One document is enough to answer. Should an offer have several pending requests, the query
    // sets no order, so callers must not count on which one comes back.
    const CloudQuery query = CloudQuery(scope.discountRequestsCollection())
                                 .where(QStringLiteral("offerId"), CloudFilterOperator::Equal, offerId)
                                 .where(QStringLiteral("status"), CloudFilterOperator::Equal, QStringLiteral("pending"))
                                 .limit(1);
    auto reading = scope.database()->query(query, CloudSource::Server);
    const CloudQuerySnapshot snapshot = co_await reading;
    if (snapshot.isEmpty()) {
        // So that a later local answer agrees with the cloud.
        auto clearing = local->clearPendingRequestsForOfferId(offerId);
        co_await clearing;
        co_return std::nullopt;
    }
    // The query matched on two fields only, so the rest of the document may still be damaged; that
    // throws and leads to the local lookup, without clearing anything.
    const DiscountRequest request = FirestoreDiscountRequestMapping::fromDocument(snapshot.documents.front());
    auto saving = local->saveRequest(request);
    co_await saving;
    co_return request;
}

QCoro::Task<DiscountRequestRepository::BadgeMap> readDiscountListBadges(FirestorePathResolver scope,
                                                                        std::shared_ptr<LocalDiscountRequestRepository> local,
                                                                        std::optional<QString> requesterFilterUserId)
{
    auto reading = scope.database()->query(discountListBadgeQuery(scope, requesterFilterUserId), CloudSource::Server);
    const CloudQuerySnapshot snapshot = co_await reading;
    const std::vector<DiscountRequest> requests = readableDiscountRequests(snapshot.documents);
    // The local copy is finished before the badges are returned, and its failure fails the read.
    // The watch does it differently and does not wait.
    auto replacing = local->replaceListBadgeRequests(requests);
    co_await replacing;
    co_return DiscountRequestListBadgeResolver::resolveBadges(requests);
}

void reportDiscountFallback(const char *line, const std::exception_ptr &failure)
{
    qDebug().noquote() << QString::fromLatin1(line) + failureText(failure);
}

// One badge watch: stopped by its registration, at which point no map and no error follows.
struct DiscountBadgeWatch {
    FirestorePathResolver scope;
    std::shared_ptr<LocalDiscountRequestRepository> local;
    std::optional<QString> requesterFilterUserId;
    DiscountRequestRepository::BadgesWatcher onBadges;
    DiscountRequestRepository::WatchErrorHandler onError;
    // Stays empty until the guard has passed and the listen has begun.
    CloudListenerRegistration listener;
    // Set by the registration or by the first error, and never cleared. The start, the snapshots
    // and the errors each test it before they go on.
    bool stopped = false;
};

// Ends the watch with at most one call of onError, whether the failure comes from the guard, from
// starting the listen or from the listener itself.
void reportDiscountWatchError(const std::shared_ptr<DiscountBadgeWatch> &watch, std::exception_ptr failure)
{
    if (watch->stopped)
        return;
    // Set before the handler runs, so a further error or snapshot that arrives during the call
    // finds the watch already ended.
    watch->stopped = true;
    // A copy: the handler may end the watch.
    const DiscountRequestRepository::WatchErrorHandler onError = watch->onError;
    if (onError)
        onError(std::move(failure));
}

void takeDiscountBadgeSnapshot(const std::weak_ptr<DiscountBadgeWatch> &weak, const CloudQuerySnapshot &snapshot)
{
    // Holding the lock keeps the watch alive to the end of this function, even if onBadges lets go
    // of the registration.
    const std::shared_ptr<DiscountBadgeWatch> watch = weak.lock();
    if (!watch || watch->stopped)
        return;
    const std::vector<DiscountRequest> requests = readableDiscountRequests(snapshot.documents);
    // The copy follows without holding up the list; the local writes run one after another.
    DetachedTask::start(watch->local->replaceListBadgeRequests(requests), [](std::exception_ptr failure) {
        // A failed local copy is only reported in the debug output; it neither ends the watch nor
        // reaches onError.
        reportDiscountFallback("Local discount request badge copy failed: ", failure);
    });
    const DiscountRequestRepository::BadgesWatcher onBadges = watch->onBadges;
    if (onBadges)
        onBadges(DiscountRequestListBadgeResolver::resolveBadges(requests));
}

// Takes the watch by shared pointer so that it survives the wait for the guard, even if the caller
// has dropped the registration meanwhile.
QCoro::Task<void> startDiscountBadgeWatch(std::shared_ptr<DiscountBadgeWatch> watch)
{
    // Nobody awaits this task, so the guard's failure is caught as a value and handed to onError
    // instead of being lost with the task.
    auto passing = attempt(FirebaseConnectivityGuard::requireAccess());
    const Attempt<void> passed = co_await passing;
    // The registration may have been removed during the wait. Its remove() then met a listener
    // that was still empty, so listening now would start one that nothing stops.
    if (watch->stopped)
        co_return;
    if (passed.failure) {
        reportDiscountWatchError(watch, passed.failure);
        co_return;
    }
    // The watch owns the listener and the listener owns its callbacks. Strong pointers in these
    // would close a circle and keep the watch alive for good.
    const std::weak_ptr<DiscountBadgeWatch> weak = watch;
    try {
        watch->listener = watch->scope.database()->listen(
            discountListBadgeQuery(watch->scope, watch->requesterFilterUserId),
            [weak](const CloudQuerySnapshot &snapshot) { takeDiscountBadgeSnapshot(weak, snapshot); },
            [weak](const CloudException &error) {
                if (const std::shared_ptr<DiscountBadgeWatch> ended = weak.lock())
                    reportDiscountWatchError(ended, std::make_exception_ptr(error));
            });
    } catch (...) {
        // Covers what is thrown while the query is built or the listen is set up; later errors
        // come through the callback above.
        reportDiscountWatchError(watch, std::current_exception());
    }
}

} // namespace

FirestoreDiscountRequestRepository::FirestoreDiscountRequestRepository(std::shared_ptr<LocalDiscountRequestRepository> local)
    : FirestoreDiscountRequestRepository(std::move(local), &FirestoreScope::active)
{
    // Runs after the other constructor has set the members. That constructor makes no such check,
    // so a caller who passes a scope of its own can do without the bootstrap.
    FirebaseBootstrap::requireDatabase();
}

FirestoreDiscountRequestRepository::FirestoreDiscountRequestRepository(std::shared_ptr<LocalDiscountRequestRepository> local,
                                                                       ScopeResolver scope)
    : m_local(std::move(local)), m_scope(std::move(scope))
{
}

QCoro::Task<void> FirestoreDiscountRequestRepository::saveRequest(DiscountRequest request)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    // The scope is resolved after the guard, so a tenant change during that wait is respected. If
    // the cloud refuses the write, as for a stale request, the exception leaves here and the local
    // copy stays as it was.
    auto writing = writeDiscountRequest(m_scope(), request);
    co_await writing;
    auto copying = m_local->saveRequest(request);
    co_await copying;
}

QCoro::Task<std::optional<DiscountRequest>> FirestoreDiscountRequestRepository::getRequestById(QString id)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    auto reading = attempt(readDiscountRequestById(m_scope(), m_local, id));
    const Attempt<std::optional<DiscountRequest>> read = co_await reading;
    // The outer optional says that the read worked, the inner one whether the document exists. A
    // document missing on the server is therefore a final "none", and the local copy is not asked.
    if (read.value) {
        const std::optional<DiscountRequest> request = *read.value;
        co_return request;
    }
    reportDiscountFallback("Firestore discount request lookup failed: ", read.failure);
    auto falling = m_local->getRequestById(id);
    const std::optional<DiscountRequest> request = co_await falling;
    co_return request;
}

QCoro::Task<std::vector<DiscountRequest>> FirestoreDiscountRequestRepository::getRequestsByOfferId(QString offerId)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    auto reading = attempt(readDiscountRequestsByOffer(m_scope(), m_local, offerId));
    const Attempt<std::vector<DiscountRequest>> read = co_await reading;
    // An empty list is a valid answer and is returned as such; only a failure goes on to the local
    // copy.
    if (read.value) {
        const std::vector<DiscountRequest> requests = *read.value;
        co_return requests;
    }
    reportDiscountFallback("Firestore discount requests by offer failed: ", read.failure);
    auto falling = m_local->getRequestsByOfferId(offerId);
    const std::vector<DiscountRequest> requests = co_await falling;
    co_return requests;
}

QCoro::Task<std::optional<DiscountRequest>> FirestoreDiscountRequestRepository::getPendingRequestByOfferId(QString offerId)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    auto reading = attempt(readPendingDiscountRequest(m_scope(), m_local, offerId));
    const Attempt<std::optional<DiscountRequest>> read = co_await reading;
    // As in getRequestById, a successful read that found nothing returns none here, after the
    // local pending requests of the offer were cleared.
    if (read.value) {
        const std::optional<DiscountRequest> request = *read.value;
        co_return request;
    }
    reportDiscountFallback("Firestore pending discount request lookup failed: ", read.failure);
    auto falling = m_local->getPendingRequestByOfferId(offerId);
    const std::optional<DiscountRequest> request = co_await falling;
    co_return request;
}

QCoro::Task<DiscountRequestRepository::BadgeMap>
FirestoreDiscountRequestRepository::getDiscountRequestListBadgeByOfferId(std::optional<QString> requesterFilterUserId)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    auto reading = attempt(readDiscountListBadges(m_scope(), m_local, requesterFilterUserId));
    const Attempt<BadgeMap> read = co_await reading;
    if (read.value) {
        const BadgeMap badges = *read.value;
        co_return badges;
    }
    reportDiscountFallback("Firestore discount request list badges failed: ", read.failure);
    // The same requester filter goes to the local repository, so the fallback answers for the same
    // member.
    auto falling = m_local->getDiscountRequestListBadgeByOfferId(requesterFilterUserId);
    const BadgeMap badges = co_await falling;
    co_return badges;
}

// Returns the registration without waiting for the guard; failures from then on arrive through
// onError, not as exceptions of the started task.
CloudListenerRegistration FirestoreDiscountRequestRepository::watchDiscountRequestListBadgeByOfferId(
    std::optional<QString> requesterFilterUserId, BadgesWatcher onBadges, WatchErrorHandler onError)
{
    auto watch = std::make_shared<DiscountBadgeWatch>(
        DiscountBadgeWatch{m_scope(), m_local, std::move(requesterFilterUserId), std::move(onBadges), std::move(onError), {}, false});
    DetachedTask::start(startDiscountBadgeWatch(watch));
    return CloudListenerRegistration([watch] {
        // The flag comes first: it silences a snapshot that is already on its way, and it tells a
        // start still waiting for the guard not to listen.
        watch->stopped = true;
        watch->listener.remove();
    });
}

} // namespace quorvalin
