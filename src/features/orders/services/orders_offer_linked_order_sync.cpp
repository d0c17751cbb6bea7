#include "features/orders/services/orders_offer_linked_order_sync.h"

#include "features/orders/controllers/orders_list_controller.h"
#include "features/orders/services/offer_linked_order_contact_sync_service.h"
#include "features/orders/services/offer_linked_order_pricing_sync_service.h"

#include <memory>

namespace quorvalin {

OrdersOfferLinkedOrderSync::OrdersOfferLinkedOrderSync() : OrdersOfferLinkedOrderSync(OfferLinkedOrderSyncDependencies::fromRegistry()) {}

OrdersOfferLinkedOrderSync::OrdersOfferLinkedOrderSync(OfferLinkedOrderSyncDependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

QCoro::Task<std::vector<Order>> OrdersOfferLinkedOrderSync::syncContactsFromOffer(Offer offer)
{
    // A copy: the sync may be replaced while the run waits.
    const OfferLinkedOrderSyncDependencies dependencies = m_dependencies;
    auto syncing = OfferLinkedOrderContactSyncService::syncFromOffer(std::move(offer), dependencies);
    const std::vector<Order> updated = co_await syncing;
    co_return updated;
}

QCoro::Task<int> OrdersOfferLinkedOrderSync::syncPricingFromOffer(Offer offer, std::optional<DiscountRequest> request)
{
    Q_UNUSED(request);
    const OfferLinkedOrderSyncDependencies dependencies = m_dependencies;
    auto syncing = OfferLinkedOrderPricingSyncService::syncFromOffer(std::move(offer), dependencies);
    const int updated = co_await syncing;
    co_return updated;
}

void OrdersOfferLinkedOrderSync::replaceOrderInCache(const Order &order)
{
    OrdersListController::instance().replaceOrderInCache(order);
}

void OrdersOfferLinkedOrderSync::install()
{
    OfferLinkedOrderSync::setInstance(std::make_shared<OrdersOfferLinkedOrderSync>());
}

} // namespace quorvalin
