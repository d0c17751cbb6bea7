#include "features/offers/repositories/firestore_offer_repository_queries.h"

#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/repositories/local_offer_repository.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/offer_visibility.h"
#include "features/orders/utils/order_visibility.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/errors/format_error.h"

#include <QDebug>
#include <QSet>

namespace quorvalin::FirestoreOfferRepositoryQueries {

std::optional<Offer> readOffer(const CloudDocumentSnapshot &document)
{
    try {
        return FirestoreOfferRepositoryMapping::mapOfferDocument(document);
    } catch (const FormatError &error) {
        // Left out of the list; the line is the only trace, so it names the document.
        qDebug().noquote() << QStringLiteral("Skipped an offer document that cannot be read: %1 (%2)").arg(document.id, error.message());
        return std::nullopt;
    }
}

std::vector<Offer> readableOffers(const std::vector<CloudDocumentSnapshot> &documents)
{
    std::vector<Offer> offers;
    offers.reserve(documents.size());
    for (const CloudDocumentSnapshot &document : documents) {
        std::optional<Offer> offer = readOffer(document);
        if (offer)
            offers.push_back(std::move(*offer));
    }
    return offers;
}

std::vector<Offer> combineOfferSnapshots(const std::vector<Offer> &created, const std::vector<Offer> &shared)
{
    std::vector<Offer> combined;
    combined.reserve(created.size() + shared.size());
    QSet<QString> ids;
    ids.reserve(qsizetype(created.size()));
    for (const Offer &offer : created) {
        if (ids.contains(offer.id()))
            continue;
        ids.insert(offer.id());
        combined.push_back(offer);
    }
    for (const Offer &offer : shared) {
        if (ids.contains(offer.id()))
            continue;
        ids.insert(offer.id());
        combined.push_back(offer);
    }
    return combined;
}

QCoro::Task<std::vector<Offer>> queryOffersForRegularUser(FirestorePathResolver scope, AppUser viewer)
{
    std::vector<Offer> created;
    const std::optional<QString> ownerId = OfferOwnerIdentity::currentOwnerId(viewer);
    if (ownerId && !ownerId->isEmpty()) {
        auto reading = scope.database()->query(
            CloudQuery(scope.offersCollection()).where(QStringLiteral("createdByUserId"), CloudFilterOperator::Equal, *ownerId));
        const CloudQuerySnapshot snapshot = co_await reading;
        created = readableOffers(snapshot.documents);
    }
    auto readingShared = scope.database()->query(
        CloudQuery(scope.offersCollection()).where(QStringLiteral("visibleToUserIds"), CloudFilterOperator::ArrayContains, viewer.id()));
    const CloudQuerySnapshot sharedSnapshot = co_await readingShared;
    co_return combineOfferSnapshots(created, readableOffers(sharedSnapshot.documents));
}

bool shouldMigrateFromLocal(const std::optional<AppUser> &viewer, bool signedIn)
{
    return viewer && signedIn && OrderVisibility::canViewAllOrders(*viewer);
}

QCoro::Task<std::vector<Offer>> migrateFromLocalCache(FirestorePathResolver scope, std::shared_ptr<LocalOfferRepository> local,
                                                      AppUser viewer)
{
    const std::vector<Offer> offers = local->offersOfCompany(scope.companyId());
    if (offers.empty())
        co_return std::vector<Offer>{};
    for (const Offer &offer : offers) {
        // An id holding "/" would name a document further down.
        CloudPath::checkSegment(offer.id());
        auto writing = scope.database()->set(scope.offersCollection() + QLatin1Char('/') + offer.id(),
                                             FirestoreOfferRepositoryMapping::encodeOffer(offer));
        co_await writing;
    }
    co_return OfferVisibility::filterForViewer(offers, viewer);
}

} // namespace quorvalin::FirestoreOfferRepositoryQueries
