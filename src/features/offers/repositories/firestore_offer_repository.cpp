/*
 * Keeps offers in the cloud and decides which of them a viewer gets to see, with a local
 * repository behind it for reads that fail. Lists go through a chain: the query that suits the
 * viewer, then the plain collection if the cloud refused that query, then the local copy. Results
 * read from the cloud pass the visibility filter, since a query may return more than the viewer
 * should see. Writes pass the connectivity guard and go to the cloud first; deletion and changes
 * of visibility are then repeated locally. Live lists are left to the shared record watch, which
 * gets a plan of queries from here.
 */
#include "features/offers/repositories/firestore_offer_repository.h"

#include "core/firebase/cloud_record_watch.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/repositories/firestore_offer_repository_queries.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/offer_visibility.h"
#include "features/offers/utils/order_visibility.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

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
    // Reading inside the transaction ties the write to the answer: if two members create the same
    // id at once, Firestore lets one commit and the other finds the document existing.
    auto reading = transaction.get(path);
    const CloudDocumentSnapshot existing = co_await reading;
    if (existing.exists)
        throw CloudException::alreadyExists(QStringLiteral("an offer with this id exists"));
    transaction.set(path, data);
}

// The default sign-in check of the public constructor, used before a migration. An empty uid
// counts as not signed in.
bool offerStoreSignedIn()
{
    const std::optional<QString> uid = OfferOwnerIdentity::currentAuthUid();
    return uid && !uid->isEmpty();
}

// "<code> <message>" of a cloud failure; nothing for any other.
std::optional<QString> offerStoreCloudFailureText(const std::exception_ptr &failure)
{
    // Rethrowing is the way to learn the type behind an exception_ptr. The result does more than
    // supply text: getOffers tries its second query only when there is one.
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
    // Resolved inside the coroutine, so that a resolver that throws is caught by the caller's
    // attempt like any other failure.
    const FirestorePathResolver scope = resolve();
    // Firestore leaves out documents that lack the field of an orderBy, so this plain query may
    // also return offers without a date. The result is not sorted here.
    auto reading = scope.database()->query(CloudQuery(scope.offersCollection()));
    const CloudQuerySnapshot snapshot = co_await reading;
    if (!viewer)
        co_return std::vector<Offer>{};
    auto decoding = FirestoreOfferRepositoryQueries::readableOffers(snapshot.documents);
    const std::vector<Offer> offers = co_await decoding;
    // The query took in the whole collection, so this filter alone limits the list to what the
    // viewer may see.
    co_return OfferVisibility::filterForViewer(offers, *viewer);
}

QCoro::Task<std::optional<Offer>> offerStoreReadOne(FirestoreOfferRepository::ScopeResolver resolve, QString id)
{
    const FirestorePathResolver scope = resolve();
    auto reading = scope.database()->get(offerStoreDocumentPath(scope, id));
    const CloudDocumentSnapshot document = co_await reading;
    // None here is not final: getOfferById goes on to the local copy for a missing document as
    // well.
    if (!document.exists)
        co_return std::nullopt;
    co_return FirestoreOfferRepositoryMapping::mapOfferDocument(document);
}

using OfferStoreWatch = CloudRecordWatch<Offer>;

// See-all members: one query ordered by date. Others: the creator query joined with the shared
// query, or the shared query alone without an owner id.
OfferStoreWatch::Planner offerStoreWatchPlanner(std::optional<AppUser> user)
{
    if (!user)
        return {};
    // The user is captured by value, because the planner is run by the watch and may outlive the
    // call that made it.
    return [user = *user](const FirestorePathResolver &scope) {
        const CloudQuery collection(scope.offersCollection());
        // Turns the decoded records into the list to deliver. A null shared list means that the
        // plan had a single query; otherwise both lists are combined before the filter is applied.
        const OfferStoreWatch::Compose visible = [user](const std::vector<Offer> &primary, const std::vector<Offer> *shared) {
            if (!shared)
                return OfferVisibility::filterForViewer(primary, user);
            return OfferVisibility::filterForViewer(FirestoreOfferRepositoryQueries::combineOfferSnapshots(primary, *shared), user);
        };
        if (OrderVisibility::canViewAllOrders(user))
            return OfferStoreWatch::Plan{collection.orderBy(QStringLiteral("date"), true), std::nullopt, visible};
        // The owner id is looked up when the plan is made, not when the watch is requested, so it
        // belongs to the sign-in of that moment.
        return OfferStoreWatch::createdOrSharedPlan(collection, OfferOwnerIdentity::currentOwnerId(user), user.id(), visible);
    };
}

} // namespace

FirestoreOfferRepository::FirestoreOfferRepository(std::shared_ptr<LocalOfferRepository> local)
    : FirestoreOfferRepository(std::move(local), &FirestoreScope::active, &offerStoreSignedIn)
{
    // Throws when the database is not available. The three-argument constructor skips this, so
    // scope and sign-in check can be supplied from outside.
    FirebaseBootstrap::requireDatabase();
}

FirestoreOfferRepository::FirestoreOfferRepository(std::shared_ptr<LocalOfferRepository> local, ScopeResolver scope, SignInCheck signedIn)
    : m_local(std::move(local)), m_scope(std::move(scope)), m_signedIn(std::move(signedIn))
{
}

// The first stage of getOffers. It lets failures through, because the caller picks the next stage
// by their type.
QCoro::Task<std::vector<Offer>> FirestoreOfferRepository::readForViewer(std::optional<AppUser> viewer)
{
    const FirestorePathResolver scope = m_scope();
    // Without a viewer there is nothing to list, and nothing may migrate.
    if (!viewer)
        co_return std::vector<Offer>{};
    // Regular users leave here, before the migration below. An empty result for them says only
    // that nothing is visible to them, not that the collection is empty.
    if (!OrderVisibility::canViewAllOrders(*viewer)) {
        auto querying = FirestoreOfferRepositoryQueries::queryOffersForRegularUser(scope, *viewer);
        const std::vector<Offer> offers = co_await querying;
        co_return OfferVisibility::filterForViewer(offers, *viewer);
    }
    auto reading = scope.database()->query(CloudQuery(scope.offersCollection()).orderBy(QStringLiteral("date"), true));
    const CloudQuerySnapshot snapshot = co_await reading;
    // An empty result from the cache proves nothing about the server, so it gives an empty list
    // and starts no migration. The remaining conditions are the viewer and a sign-in.
    if (snapshot.isEmpty()) {
        // Only the database itself can say that a company has no offers yet.
        if (snapshot.fromCache || !FirestoreOfferRepositoryQueries::shouldMigrateFromLocal(viewer, m_signedIn()))
            co_return std::vector<Offer>{};
        // Reached only by a viewer who may see all orders; the migrated offers are returned as
        // they come, without a further filter here.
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
    // Outside the attempt on purpose of the flow: a guard failure goes to the caller and does not
    // lead to the local copy.
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    auto reading = attempt(readForViewer(viewer));
    const Attempt<std::vector<Offer>> read = co_await reading;
    if (read.value) {
        const std::vector<Offer> offers = *read.value;
        co_return offers;
    }
    const std::optional<QString> cloudFailure = offerStoreCloudFailureText(read.failure);
    // Only a failure of the cloud itself is worth a second, simpler query. Others, such as a
    // failing resolver, go straight to the local copy.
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
    // Reached when the second query failed too or was not tried. Nothing catches a failure here,
    // so it is the caller's.
    auto readingLocal = m_local->getOffers(viewer);
    const std::vector<Offer> local = co_await readingLocal;
    co_return local;
}

CloudListenerRegistration FirestoreOfferRepository::watchOffers(std::optional<AppUser> user, OffersWatcher onOffers, WatchErrorHandler onError)
{
    // The resolver is handed over uncalled, so the watch can resolve the scope itself. The last
    // two entries deal with decoding a document and reporting one that cannot be read.
    OfferStoreWatch::Setup setup{m_scope, offerStoreWatchPlanner(std::move(user)), &FirestoreOfferRepositoryQueries::decodeDocument,
                                 &FirestoreOfferRepositoryQueries::reportUnreadable};
    return OfferStoreWatch::start(std::move(setup), std::move(onOffers), std::move(onError));
}

QCoro::Task<void> FirestoreOfferRepository::saveOffer(Offer offer)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    // Writes whether or not the document exists; createOffer is the one that refuses an id already
    // in use. The local repository is not written here.
    auto writing = scope.database()->set(offerStoreDocumentPath(scope, offer.id()), FirestoreOfferRepositoryMapping::encodeOffer(offer));
    co_await writing;
}

QCoro::Task<void> FirestoreOfferRepository::createOffer(Offer offer)
{
    auto passing = FirebaseConnectivityGuard::requireAccess();
    co_await passing;
    const FirestorePathResolver scope = m_scope();
    const QString path = offerStoreDocumentPath(scope, offer.id());
    // Path and data are fixed before the transaction starts, so a bad id fails early and a
    // repeated run writes the same data.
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
    // Both tests are needed: the read worked, and it found a document. A failed read is logged
    // below, a missing document goes to the local copy without a line.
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
    // Cloud first: if this fails, the exception skips the local deletion and the offer stays in
    // both places.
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
    // The list replaces the stored one and is not merged: with "a" and "b" stored, the ids "b" and
    // "c" leave "b" and "c". Empty ids write an empty array.
    CloudArray list;
    list.reserve(size_t(ids.size()));
    for (const QString &id : ids)
        list.emplace_back(id);
    // Touches this one field, so other changes to the offer survive. Firestore rejects an update
    // of a document that does not exist, and the local list then stays unchanged.
    auto updating = scope.database()->update(offerStoreDocumentPath(scope, offerId), {{QStringLiteral("visibleToUserIds"), CloudValue(list)}});
    co_await updating;
    auto updatingLocal = m_local->updateVisibleToUserIds(offerId, ids);
    co_await updatingLocal;
}

} // namespace quorvalin
