#include "features/offers/repositories/firestore_offer_repository_queries.h"

#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/repositories/local_offer_repository.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/offer_visibility.h"
#include "features/offers/utils/order_visibility.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_path.h"
#include "platform/errors/format_error.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFuture>
#include <QtConcurrent>
#include <QSet>

namespace quorvalin::FirestoreOfferRepositoryQueries {

namespace {

// Below this many documents a worker costs more than it saves.
constexpr size_t kOfferQueriesInlineDecodeLimit = 32;

std::vector<DecodedDocument> offerQueriesDecodeAll(const std::vector<CloudDocumentSnapshot> &documents)
{
    std::vector<DecodedDocument> decoded;
    decoded.reserve(documents.size());
    for (const CloudDocumentSnapshot &document : documents)
        decoded.push_back(decodeDocument(document));
    return decoded;
}

QFuture<std::vector<DecodedDocument>> offerQueriesDecodeOnWorker(std::vector<CloudDocumentSnapshot> documents)
{
    return QtConcurrent::run([documents = std::move(documents)] { return offerQueriesDecodeAll(documents); });
}

} // namespace

DecodedDocument decodeDocument(const CloudDocumentSnapshot &document)
{
    DecodedDocument decoded{document.id, document.updateTime, std::nullopt, QString()};
    try {
        decoded.offer = FirestoreOfferRepositoryMapping::mapOfferDocument(document);
    } catch (const FormatError &error) {
        decoded.failure = error.message();
    }
    return decoded;
}

void reportUnreadable(const DecodedDocument &decoded)
{
    qDebug().noquote() << QStringLiteral("Skipped an offer document that cannot be read: %1 (%2)").arg(decoded.id, decoded.failure);
}

QCoro::Task<std::vector<DecodedDocument>> decodeDocuments(std::vector<CloudDocumentSnapshot> documents)
{
    if (documents.size() <= kOfferQueriesInlineDecodeLimit)
        co_return offerQueriesDecodeAll(documents);
    QFuture<std::vector<DecodedDocument>> decoding = offerQueriesDecodeOnWorker(std::move(documents));
    const std::vector<DecodedDocument> decoded = co_await decoding;
    co_return decoded;
}

QCoro::Task<std::vector<Offer>> readableOffers(std::vector<CloudDocumentSnapshot> documents)
{
    auto decoding = decodeDocuments(std::move(documents));
    const std::vector<DecodedDocument> decoded = co_await decoding;
    std::vector<Offer> offers;
    offers.reserve(decoded.size());
    for (const DecodedDocument &document : decoded) {
        if (document.offer)
            offers.push_back(*document.offer);
        else
            reportUnreadable(document);
    }
    co_return offers;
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
        auto decoding = readableOffers(snapshot.documents);
        created = co_await decoding;
    }
    auto readingShared = scope.database()->query(
        CloudQuery(scope.offersCollection()).where(QStringLiteral("visibleToUserIds"), CloudFilterOperator::ArrayContains, viewer.id()));
    const CloudQuerySnapshot sharedSnapshot = co_await readingShared;
    auto decodingShared = readableOffers(sharedSnapshot.documents);
    const std::vector<Offer> shared = co_await decodingShared;
    co_return combineOfferSnapshots(created, shared);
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
