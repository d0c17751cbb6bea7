/*
 * Collects the orders tied to an offer by asking the registered order store twice, by source and
 * by active source offer, and merging both answers.
 */
#include "features/orders/repositories/order_source_offer_lookup.h"

#include "core/app/app_repository_registry.h"
#include "features/orders/repositories/firestore_order_repository_queries.h"
#include "features/orders/repositories/order_repository.h"
#include "platform/cloud/cloud_exception.h"

namespace quorvalin {

QCoro::Task<std::vector<Order>> OrderSourceOfferLookup::loadOrdersForOffer(QString offerId)
{
    OrderRepository *orders = AppRepositoryRegistry::orderRepository();
    if (!orders)
        throw CloudException::failedPrecondition(QStringLiteral("no order store"));
    // The reads run one after the other, and a failure of either ends the call before anything is
    // merged.
    auto readingSource = orders->getOrdersBySourceOfferId(offerId);
    const std::vector<Order> bySource = co_await readingSource;
    auto readingActive = orders->getOrdersByActiveSourceOfferId(offerId);
    const std::vector<Order> byActive = co_await readingActive;
    co_return FirestoreOrderRepositoryQueries::mergeOrdersOfOffer(bySource, byActive);
}

} // namespace quorvalin
