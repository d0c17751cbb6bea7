/*
 * Reads orders from the cloud and turns the documents into plain lists. The documents of a query
 * go through readableOrders, which decodes them with decodeDocument and names the unreadable ones
 * through reportUnreadable. Lists from two queries are joined by id, and the first list wins.
 * Querying applies no visibility rules; finalizeOrders does that as a separate step. No state is
 * kept between calls.
 */
#include "features/orders/repositories/firestore_order_repository_queries.h"

#include "core/firebase/cloud_readable_records.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/order_visibility.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "platform/cloud/cloud_database.h"

#include <QDebug>
#include <QSet>

#include <algorithm>
#include <exception>

namespace quorvalin::FirestoreOrderRepositoryQueries {

DecodedOrderDocument decodeDocument(const CloudDocumentSnapshot &document)
{
    // The id and update time are set before the attempt, so a document that fails to decode can
    // still be named in the debug line.
    DecodedOrderDocument decoded{document.id, document.updateTime, std::nullopt, QString()};
    try {
        decoded.record = FirestoreOrderRepositoryMapping::mapOrderDocument(document);
    } catch (const std::exception &error) {
        // One damaged document is left out of the list, never fails it.
        decoded.failure = QString::fromStdString(error.what());
    }
    return decoded;
}

std::vector<DecodedOrderDocument> decodeAll(const std::vector<CloudDocumentSnapshot> &documents)
{
    return CloudReadableRecords::decodeAll<Order>(documents, &decodeDocument);
}

void reportUnreadable(const DecodedOrderDocument &decoded)
{
    qDebug().noquote() << QStringLiteral("Skipped an order document that cannot be read: %1 (%2)").arg(decoded.id, decoded.failure);
}

QCoro::Task<std::vector<Order>> readableOrders(std::vector<CloudDocumentSnapshot> documents)
{
    auto reading = CloudReadableRecords::readable<Order>(std::move(documents), &decodeDocument, &reportUnreadable);
    const std::vector<Order> orders = co_await reading;
    co_return orders;
}

std::vector<Order> combineOrderSnapshots(const std::vector<Order> &created, const std::vector<Order> &shared)
{
    // The first list is taken whole, so its copy of an order wins: created A, B and shared B, C
    // give A, B, C, with B as created holds it.
    std::vector<Order> combined = created;
    QSet<QString> ids;
    for (const Order &order : created)
        ids.insert(order.id());
    for (const Order &order : shared) {
        if (ids.contains(order.id()))
            continue;
        // Noting the id here also drops a repeat within the shared list itself.
        ids.insert(order.id());
        combined.push_back(order);
    }
    return combined;
}

std::vector<Order> finalizeOrders(const std::vector<Order> &orders, const std::optional<AppUser> &user)
{
    // Without a user there is nobody to check visibility for, so the answer is empty rather than
    // unfiltered.
    if (!user)
        return {};
    return OrderVisibility::filterForViewer(orders, *user);
}

QCoro::Task<std::vector<Order>> queryOrdersForRegularUser(FirestorePathResolver scope, AppUser user)
{
    const CloudQuery collection(scope.ordersCollection());
    const std::optional<QString> ownerId = OfferOwnerIdentity::currentOwnerId(user);
    std::vector<Order> created;
    // Without a usable owner id the created-by query is skipped, since it would have nothing to
    // match; the list then holds shared orders only.
    if (ownerId && !ownerId->isEmpty()) {
        auto reading = scope.database()->query(collection.where(QStringLiteral("createdByUserId"), CloudFilterOperator::Equal, *ownerId));
        const CloudQuerySnapshot snapshot = co_await reading;
        auto decoding = readableOrders(snapshot.documents);
        created = co_await decoding;
    }
    auto readingShared =
        scope.database()->query(collection.where(QStringLiteral("visibleToUserIds"), CloudFilterOperator::ArrayContains, user.id()));
    const CloudQuerySnapshot sharedSnapshot = co_await readingShared;
    auto decodingShared = readableOrders(sharedSnapshot.documents);
    const std::vector<Order> shared = co_await decodingShared;
    co_return combineOrderSnapshots(created, shared);
}

std::vector<Order> sortByUnitIndex(std::vector<Order> orders)
{
    std::stable_sort(orders.begin(), orders.end(),
                     [](const Order &a, const Order &b) { return a.sourceOfferUnitIndex() < b.sourceOfferUnitIndex(); });
    return orders;
}

std::vector<Order> mergeOrdersOfOffer(const std::vector<Order> &bySource, const std::vector<Order> &byActiveSource)
{
    // The first list comes back as it stands, without sorting, so callers that need unit order
    // must sort it beforehand.
    if (byActiveSource.empty())
        return bySource;
    // Sorting follows the join because added orders land at the end: units 1, 3 joined with 2 give
    // 1, 3, 2 and then 1, 2, 3.
    return sortByUnitIndex(combineOrderSnapshots(bySource, byActiveSource));
}

} // namespace quorvalin::FirestoreOrderRepositoryQueries
