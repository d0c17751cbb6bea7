/*
 * Decodes cloud offers, runs the queries of members who may not see everything, and moves local
 * offers into the cloud. Query results go through readableOffers, which hands decodeDocument and
 * reportUnreadable to the generic reader, so a format failure travels as data beside the id
 * instead of ending the whole read. The migration is split into a condition and the move itself:
 * migrateFromLocalCache tests neither the viewer's rights nor whether the company is empty, so its
 * caller must do both first.
 */
#include "features/offers/repositories/firestore_offer_repository_queries.h"

#include "core/firebase/cloud_readable_records.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/repositories/local_offer_repository.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/offer_visibility.h"
#include "features/offers/utils/order_visibility.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/errors/format_error.h"

#include <QDebug>
#include <QSet>

namespace quorvalin::FirestoreOfferRepositoryQueries {

DecodedDocument decodeDocument(const CloudDocumentSnapshot &document)
{
    DecodedDocument decoded{document.id, document.updateTime, std::nullopt, QString()};
    try {
        decoded.record = FirestoreOfferRepositoryMapping::mapOfferDocument(document);
    } catch (const FormatError &error) {
        // Only format failures become a reason text; an exception of another type still leaves the
        // function.
        decoded.failure = error.message();
    }
    return decoded;
}

void reportUnreadable(const DecodedDocument &decoded)
{
    qDebug().noquote() << QStringLiteral("Skipped an offer document that cannot be read: %1 (%2)").arg(decoded.id, decoded.failure);
}

QCoro::Task<std::vector<Offer>> readableOffers(std::vector<CloudDocumentSnapshot> documents)
{
    auto reading = CloudReadableRecords::readable<Offer>(std::move(documents), &decodeDocument, &reportUnreadable);
    const std::vector<Offer> offers = co_await reading;
    co_return offers;
}

std::vector<Offer> combineOfferSnapshots(const std::vector<Offer> &created, const std::vector<Offer> &shared)
{
    std::vector<Offer> combined;
    combined.reserve(created.size() + shared.size());
    QSet<QString> ids;
    ids.reserve(qsizetype(created.size()));
    for (const Offer &offer : created) {
        // Guards against a repeated id within the first list as well. With created A, B and shared
        // B, C the result is A, B, C, and B is the copy from the created list.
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
    // Without an owner id the creator query is skipped, and the member gets just the offers
    // granted to them.
    if (ownerId && !ownerId->isEmpty()) {
        auto reading = scope.database()->query(
            CloudQuery(scope.offersCollection()).where(QStringLiteral("createdByUserId"), CloudFilterOperator::Equal, *ownerId));
        const CloudQuerySnapshot snapshot = co_await reading;
        auto decoding = readableOffers(snapshot.documents);
        created = co_await decoding;
    }
    // Ownership and grants sit in different fields, hence a second query. It starts after the
    // first has been read and decoded, and a failure of either one fails the whole call instead of
    // giving half a list.
    auto readingShared = scope.database()->query(
        CloudQuery(scope.offersCollection()).where(QStringLiteral("visibleToUserIds"), CloudFilterOperator::ArrayContains, viewer.id()));
    const CloudQuerySnapshot sharedSnapshot = co_await readingShared;
    auto decodingShared = readableOffers(sharedSnapshot.documents);
    const std::vector<Offer> shared = co_await decodingShared;
    co_return combineOfferSnapshots(created, shared);
}

bool shouldMigrateFromLocal(const std::optional<AppUser> &viewer, bool signedIn)
{
    // The viewer is tested first because the last condition dereferences it.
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
        // The document is named by the offer's id, so moving the same offer again writes to the
        // same document and adds no second one.
        auto writing = scope.database()->set(scope.offersCollection() + QLatin1Char('/') + offer.id(),
                                             FirestoreOfferRepositoryMapping::encodeOffer(offer));
        co_await writing;
    }
    // The filter applies to the answer only; every offer in the list has been written by now,
    // including those the viewer's list leaves out.
    co_return OfferVisibility::filterForViewer(offers, viewer);
}

} // namespace quorvalin::FirestoreOfferRepositoryQueries
