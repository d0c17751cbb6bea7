#include "features/offers/repositories/firestore_offer_repository.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "core/utils/detached_task.h"
#include "features/offers/repositories/firestore_offer_repository_document_cache.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/repositories/firestore_offer_repository_queries.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/offer_visibility.h"
#include "features/offers/utils/order_visibility.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFuture>
#include <QtConcurrent>

namespace quorvalin {

namespace {

QString offerStoreDocumentPath(const FirestorePathResolver &scope, const QString &id)
{
    // An id holding "/" would otherwise name a document further down.
    CloudPath::checkSegment(id);
    return scope.offersCollection() + QLatin1Char('/') + id;
}

// A free function, not a coroutine lambda: the transaction may resume it after the lambda is gone.
QCoro::Task<void> offerStoreCreateInTransaction(CloudTransaction &transaction, QString path, CloudMap data)
{
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot existing = co_await reading;
    if (existing.exists)
        throw CloudException::alreadyExists(QStringLiteral("an offer with this id exists"));
    transaction.set(path, data);
}

bool offerStoreSignedIn()
{
    const std::optional<QString> uid = OfferOwnerIdentity::currentAuthUid();
    return uid && !uid->isEmpty();
}

// "<code> <message>" of a cloud failure; nothing for any other.
std::optional<QString> offerStoreCloudFailureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CloudException &error) {
        return error.code() + QLatin1Char(' ') + error.message();
    } catch (...) {
        return std::nullopt;
    }
}

// The fallback read: the whole collection, without order or filter.
QCoro::Task<std::vector<Offer>> offerStoreFallbackQuery(FirestoreOfferRepository::ScopeResolver resolve, std::optional<AppUser> viewer)
{
    const FirestorePathResolver scope = resolve();
    auto reading = scope.database()->query(CloudQuery(scope.offersCollection()));
    const CloudQuerySnapshot snapshot = co_await reading;
    if (!viewer)
        co_return std::vector<Offer>{};
    auto decoding = FirestoreOfferRepositoryQueries::readableOffers(snapshot.documents);
    const std::vector<Offer> offers = co_await decoding;
    co_return OfferVisibility::filterForViewer(offers, *viewer);
}

QCoro::Task<std::optional<Offer>> offerStoreReadOne(FirestoreOfferRepository::ScopeResolver resolve, QString id)
{
    const FirestorePathResolver scope = resolve();
    auto reading = scope.database()->get(offerStoreDocumentPath(scope, id));
    const CloudDocumentSnapshot document = co_await reading;
    if (!document.exists)
        co_return std::nullopt;
    co_return FirestoreOfferRepositoryMapping::mapOfferDocument(document);
}

// One live query of a watch: the offers it keeps decoded, its latest list, and the snapshot
// waiting while the one before is being decoded.
struct OfferStoreLane {
    CloudListenerRegistration listener;
    FirestoreOfferRepositoryDocumentCache cache;
    std::optional<std::vector<Offer>> latest;
    std::optional<CloudQuerySnapshot> pending;
    bool handling = false;
};

// One watch: the only query, or the creator query and the shared query of a joined watch.
struct OfferStoreWatch {
    OfferStoreWatch(FirestoreOfferRepository::ScopeResolver resolve, std::optional<AppUser> watchedUser,
                    OfferRepository::OffersWatcher offersWatcher, OfferRepository::WatchErrorHandler errorHandler)
        : scope(std::move(resolve)), user(std::move(watchedUser)), onOffers(std::move(offersWatcher)), onError(std::move(errorHandler))
    {
    }

    FirestoreOfferRepository::ScopeResolver scope;
    std::optional<AppUser> user;
    OfferRepository::OffersWatcher onOffers;
    OfferRepository::WatchErrorHandler onError;
    OfferStoreLane primary;
    OfferStoreLane shared;
    bool joined = false;
    bool stopped = false;

    void stop()
    {
        stopped = true;
        primary.pending.reset();
        shared.pending.reset();
        primary.listener.remove();
        shared.listener.remove();
    }
};

void offerStoreEnd(OfferStoreWatch &watch, std::exception_ptr failure)
{
    // The failing listener has ended by itself; its partner goes with it.
    watch.stop();
    // A copy: the handler may end the watch.
    const OfferRepository::WatchErrorHandler onError = watch.onError;
    if (onError)
        onError(failure);
}

void offerStoreDeliver(OfferStoreWatch &watch)
{
    if (watch.stopped || !watch.primary.latest || (watch.joined && !watch.shared.latest))
        return;
    const std::vector<Offer> offers = watch.joined
        ? FirestoreOfferRepositoryQueries::combineOfferSnapshots(*watch.primary.latest, *watch.shared.latest)
        : *watch.primary.latest;
    const OfferRepository::OffersWatcher onOffers = watch.onOffers;
    onOffers(OfferVisibility::filterForViewer(offers, *watch.user));
}

// Below this many documents to decode, a worker costs more than it saves.
constexpr int kOfferStoreInlineDecodeLimit = 32;

QFuture<FirestoreOfferRepositoryDocumentCache::Applied> offerStoreApplyOnWorker(FirestoreOfferRepositoryDocumentCache *cache,
                                                                                CloudQuerySnapshot snapshot)
{
    return QtConcurrent::run([cache, snapshot = std::move(snapshot)] { return cache->applyQuietly(snapshot); });
}

// Handles a lane's snapshots strictly one after another; a snapshot that arrives meanwhile
// waits, and only the newest waiting one is handled (it holds every commit before it). A
// snapshot with many new documents (the first of a large company) is applied on a worker: the
// lane's cache is touched by nothing else until it is done, and the watch, which owns it, is
// held by this task.
QCoro::Task<void> offerStoreDrain(std::shared_ptr<OfferStoreWatch> watch, bool isShared)
{
    OfferStoreLane &lane = isShared ? watch->shared : watch->primary;
    lane.handling = true;
    while (lane.pending && !watch->stopped) {
        CloudQuerySnapshot snapshot = std::move(*lane.pending);
        lane.pending.reset();
        FirestoreOfferRepositoryDocumentCache::Applied applied;
        if (lane.cache.changedCount(snapshot) <= kOfferStoreInlineDecodeLimit) {
            applied = lane.cache.applyQuietly(snapshot);
        } else {
            QFuture<FirestoreOfferRepositoryDocumentCache::Applied> applying = offerStoreApplyOnWorker(&lane.cache, std::move(snapshot));
            applied = co_await applying;
        }
        for (const FirestoreOfferRepositoryQueries::DecodedDocument &decoded : applied.unreadable)
            FirestoreOfferRepositoryQueries::reportUnreadable(decoded);
        if (watch->stopped)
            break;
        lane.latest = std::move(applied.offers);
        offerStoreDeliver(*watch);
    }
    lane.handling = false;
}

CloudListenerRegistration offerStoreListen(const std::shared_ptr<OfferStoreWatch> &watch, const FirestorePathResolver &scope,
                                           const CloudQuery &query, bool isShared)
{
    const std::weak_ptr<OfferStoreWatch> weak = watch;
    return scope.database()->listen(
        query,
        [weak, isShared](const CloudQuerySnapshot &snapshot) {
            const std::shared_ptr<OfferStoreWatch> held = weak.lock();
            if (!held || held->stopped)
                return;
            OfferStoreLane &lane = isShared ? held->shared : held->primary;
            lane.pending = snapshot;
            if (!lane.handling)
                DetachedTask::start(offerStoreDrain(held, isShared));
        },
        [weak](const CloudException &error) {
            const std::shared_ptr<OfferStoreWatch> held = weak.lock();
            if (!held || held->stopped)
                return;
            offerStoreEnd(*held, std::make_exception_ptr(error));
        });
}

QCoro::Task<void> offerStoreStartWatch(std::shared_ptr<OfferStoreWatch> watch)
{
    auto passing = attempt(FirebaseConnectivityGuard::requireAccess());
    const Attempt<void> passed = co_await passing;
    if (watch->stopped)
        co_return;
    if (passed.failure) {
        offerStoreEnd(*watch, passed.failure);
        co_return;
    }
    if (!watch->user) {
        watch->stopped = true;
        const OfferRepository::OffersWatcher onOffers = watch->onOffers;
        onOffers({});
        co_return;
    }
    std::optional<FirestorePathResolver> scope;
    try {
        scope = watch->scope();
    } catch (...) {
        offerStoreEnd(*watch, std::current_exception());
        co_return;
    }
    const AppUser &user = *watch->user;
    const CloudQuery collection(scope->offersCollection());
    const CloudQuery sharedQuery =
        collection.where(QStringLiteral("visibleToUserIds"), CloudFilterOperator::ArrayContains, user.id());
    if (OrderVisibility::canViewAllOrders(user)) {
        watch->primary.listener = offerStoreListen(watch, *scope, collection.orderBy(QStringLiteral("date"), true), false);
        co_return;
    }
    const std::optional<QString> ownerId = OfferOwnerIdentity::currentOwnerId(user);
    if (!ownerId || ownerId->isEmpty()) {
        watch->primary.listener = offerStoreListen(watch, *scope, sharedQuery, false);
        co_return;
    }
    watch->joined = true;
    watch->primary.listener = offerStoreListen(
        watch, *scope, collection.where(QStringLiteral("createdByUserId"), CloudFilterOperator::Equal, *ownerId), false);
    watch->shared.listener = offerStoreListen(watch, *scope, sharedQuery, true);
}

} // namespace

FirestoreOfferRepository::FirestoreOfferRepository(std::shared_ptr<LocalOfferRepository> local)
    : FirestoreOfferRepository(std::move(local), &FirestoreScope::active, &offerStoreSignedIn)
{
    FirebaseBootstrap::requireDatabase();
}

FirestoreOfferRepository::FirestoreOfferRepository(std::shared_ptr<LocalOfferRepository> local, ScopeResolver scope, SignInCheck signedIn)
    : m_local(std::move(local)), m_scope(std::move(scope)), m_signedIn(std::move(signedIn))
{
}

QCoro::Task<std::vector<Offer>> FirestoreOfferRepository::readForViewer(std::optional<AppUser> viewer)
{
    const FirestorePathResolver scope = m_scope();
    // Without a viewer there is nothing to list, and nothing may migrate.
    if (!viewer)
        co_return std::vector<Offer>{};
    if (!OrderVisibility::canViewAllOrders(*viewer)) {
        auto querying = FirestoreOfferRepositoryQueries::queryOffersForRegularUser(scope, *viewer);
        const std::vector<Offer> offers = co_await querying;
        co_return OfferVisibility::filterForViewer(offers, *viewer);
    }
    auto reading = scope.database()->query(CloudQuery(scope.offersCollection()).orderBy(QStringLiteral("date"), true));
    const CloudQuerySnapshot snapshot = co_await reading;
    if (snapshot.isEmpty()) {
        // Only the database itself can say that a company has no offers yet.
        if (snapshot.fromCache || !FirestoreOfferRepositoryQueries::shouldMigrateFromLocal(viewer, m_signedIn()))
            co_return std::vector<Offer>{};
        auto migrating = FirestoreOfferRepositoryQueries::migrateFromLocalCache(scope, m_local, *viewer);
        const std::vector<Offer> migrated = co_await migrating;
        co_return migrated;
    }
    auto decoding = FirestoreOfferRepositoryQueries::readableOffers(snapshot.documents);
    const std::vector<Offer> offers = co_await decoding;
    co_return OfferVisibility::filterForViewer(offers, *viewer);
}

QCoro::Task<std::vector<Offer>> FirestoreOfferRepository::getOffers(std::optional<AppUser> viewer)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    auto reading = attempt(readForViewer(viewer));
    const Attempt<std::vector<Offer>> read = co_await reading;
    if (read.value) {
        const std::vector<Offer> offers = *read.value;
        co_return offers;
    }
    const std::optional<QString> cloudFailure = offerStoreCloudFailureText(read.failure);
    if (cloudFailure) {
        qDebug().noquote() << QStringLiteral("Firestore offers query failed: ") + *cloudFailure;
        auto falling = attempt(offerStoreFallbackQuery(m_scope, viewer));
        const Attempt<std::vector<Offer>> fell = co_await falling;
        if (fell.value) {
            const std::vector<Offer> offers = *fell.value;
            co_return offers;
        }
        qDebug().noquote() << QStringLiteral("Firestore offers fallback query failed: ") + failureText(fell.failure);
    } else {
        qDebug().noquote() << QStringLiteral("Unexpected offers query error: ") + failureText(read.failure);
    }
    auto readingLocal = m_local->getOffers(viewer);
    const std::vector<Offer> local = co_await readingLocal;
    co_return local;
}

CloudListenerRegistration FirestoreOfferRepository::watchOffers(std::optional<AppUser> user, OffersWatcher onOffers, WatchErrorHandler onError)
{
    auto watch = std::make_shared<OfferStoreWatch>(m_scope, std::move(user), std::move(onOffers), std::move(onError));
    // Every failure is handed to onError inside the task.
    DetachedTask::start(offerStoreStartWatch(watch));
    return CloudListenerRegistration([watch] { watch->stop(); });
}

QCoro::Task<void> FirestoreOfferRepository::saveOffer(Offer offer)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    auto writing = scope.database()->set(offerStoreDocumentPath(scope, offer.id()), FirestoreOfferRepositoryMapping::encodeOffer(offer));
    co_await writing;
}

QCoro::Task<void> FirestoreOfferRepository::createOffer(Offer offer)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    const QString path = offerStoreDocumentPath(scope, offer.id());
    const CloudMap data = FirestoreOfferRepositoryMapping::encodeOffer(offer);
    auto creating = scope.database()->runTransaction(
        [path, data](CloudTransaction &transaction) { return offerStoreCreateInTransaction(transaction, path, data); });
    co_await creating;
}

QCoro::Task<std::optional<Offer>> FirestoreOfferRepository::getOfferById(QString id)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    auto reading = attempt(offerStoreReadOne(m_scope, id));
    const Attempt<std::optional<Offer>> read = co_await reading;
    if (read.value && *read.value) {
        const std::optional<Offer> offer = *read.value;
        co_return offer;
    }
    if (read.failure)
        qDebug().noquote() << QStringLiteral("Firestore offer lookup failed: ") + failureText(read.failure);
    auto readingLocal = m_local->getOfferById(id);
    const std::optional<Offer> local = co_await readingLocal;
    co_return local;
}

QCoro::Task<void> FirestoreOfferRepository::deleteOffer(QString id)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    auto removing = scope.database()->remove(offerStoreDocumentPath(scope, id));
    co_await removing;
    auto removingLocal = m_local->deleteOffer(id);
    co_await removingLocal;
}

QCoro::Task<void> FirestoreOfferRepository::updateVisibleToUserIds(QString offerId, QStringList ids)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    CloudArray list;
    list.reserve(size_t(ids.size()));
    for (const QString &id : ids)
        list.emplace_back(id);
    auto updating = scope.database()->update(offerStoreDocumentPath(scope, offerId), {{QStringLiteral("visibleToUserIds"), CloudValue(list)}});
    co_await updating;
    auto updatingLocal = m_local->updateVisibleToUserIds(offerId, ids);
    co_await updatingLocal;
}

} // namespace quorvalin
