/*
 * Answers the offer side's questions about orders by passing each call on to the order store that
 * is registered at that moment. The object keeps no store of its own, so a store registered later
 * is used from the next call on.
 */
#include "features/orders/repositories/registry_offer_order_lookup.h"

#include "core/app/app_repository_registry.h"
#include "features/orders/repositories/order_repository.h"
#include "features/orders/repositories/order_source_offer_lookup.h"
#include "platform/cloud/cloud_exception.h"

#include <memory>

namespace quorvalin {

namespace {

// Turns a missing store into a failed-precondition error, so the callers can use the reference
// without a test.
OrderRepository &registryLookupOrders()
{
    OrderRepository *orders = AppRepositoryRegistry::orderRepository();
    if (!orders)
        throw CloudException::failedPrecondition(QStringLiteral("no order store"));
    return *orders;
}

} // namespace

QCoro::Task<std::vector<Order>> RegistryOfferOrderLookup::getOrdersBySourceOfferId(QString offerId)
{
    auto reading = registryLookupOrders().getOrdersBySourceOfferId(offerId);
    const std::vector<Order> orders = co_await reading;
    co_return orders;
}

QCoro::Task<bool> RegistryOfferOrderLookup::hasLinkedOrderForOffer(QString offerId)
{
    auto reading = registryLookupOrders().hasLinkedOrderForOffer(offerId);
    const bool linked = co_await reading;
    co_return linked;
}

// Goes through the shared lookup, which fetches the store and tests for a missing one itself.
QCoro::Task<std::vector<Order>> RegistryOfferOrderLookup::loadOrdersForOffer(QString offerId)
{
    auto loading = OrderSourceOfferLookup::loadOrdersForOffer(offerId);
    const std::vector<Order> orders = co_await loading;
    co_return orders;
}

void RegistryOfferOrderLookup::install()
{
    OfferOrderLookup::setInstance(std::make_shared<RegistryOfferOrderLookup>());
}

} // namespace quorvalin
