/*
 * Takes per-unit pricing from an offer once and copies it into the orders the offer governs and
 * then into their current financial records. Each order is saved before its record is read, and
 * the next order starts only when both are done. No failure is caught on the way, so a record that
 * cannot be written also stops the orders after it.
 */
#include "features/orders/services/offer_linked_order_pricing_sync_service.h"

#include "features/orders/models/financial_record.h"
#include "features/orders/models/order_copy_with.h"
#include "features/orders/repositories/financial_record_repository.h"
#include "features/orders/repositories/order_repository.h"

namespace quorvalin {

namespace {

// The active offer id decides when it is set and not empty; otherwise the source offer id does. An
// order that has moved on to a revision offer thus keeps its prices when the offer it was made
// from is edited.
bool pricingSyncGovernedBy(const Order &order, const QString &offerId)
{
    const std::optional<QString> &active = order.activeSourceOfferId();
    return (active && !active->isEmpty() ? *active : order.sourceOfferId()) == offerId;
}

// Covers all eight pricing fields of the snapshot. An absent exchange rate cannot be expressed as
// a replacement, so the caller passes a separate clear flag for it.
OrderReplacements pricingSyncReplacements(const OrderSourceOfferPricingSnapshot &pricing)
{
    OrderReplacements with;
    with.sourceOfferCurrency = pricing.currency;
    with.sourceOfferIsVatFree = pricing.isVatFree;
    with.sourceOfferUnitPriceExclVat = pricing.unitPriceExclVat;
    with.sourceOfferUnitPriceInclVat = pricing.unitPriceInclVat;
    with.sourceOfferIsShippingExcluded = pricing.isShippingExcluded;
    with.sourceOfferIsAssemblyExcluded = pricing.isAssemblyExcluded;
    with.sourceOfferPaymentType = pricing.paymentType;
    with.sourceOfferExchangeRate = pricing.exchangeRate;
    return with;
}

} // namespace

QCoro::Task<int> OfferLinkedOrderPricingSyncService::syncFromOffer(Offer offer)
{
    auto syncing = syncFromOffer(std::move(offer), OfferLinkedOrderSyncDependencies::fromRegistry());
    const int updated = co_await syncing;
    co_return updated;
}

QCoro::Task<int> OfferLinkedOrderPricingSyncService::syncFromOffer(Offer offer, OfferLinkedOrderSyncDependencies dependencies)
{
    auto loading = dependencies.loadOrdersForOffer(offer.id());
    const std::vector<Order> orders = co_await loading;
    // The snapshot depends on the offer alone and is per unit, so one computed before the loop
    // fits each order.
    const OrderSourceOfferPricingSnapshot pricing = OrderSourceOfferPricingSnapshot::fromOffer(offer);
    int updatedCount = 0;
    for (const Order &order : orders) {
        if (order.status() == OrderStatus::cancelled || !pricingSyncGovernedBy(order, offer.id()))
            continue;
        // Without the flag, an absent rate would read as "leave it as it is". If the order holds
        // 35.5 and the offer no longer has a rate, the flag is what removes the 35.5.
        const Order updated = OrderCopyWith::copyWith(order, pricingSyncReplacements(pricing),
                                                      {.clearSourceOfferExchangeRate = !pricing.exchangeRate});
        auto saving = dependencies.requireOrderRepository().saveOrder(updated);
        co_await saving;
        auto recording = syncFinancialRecord(offer, updated, pricing, dependencies);
        co_await recording;
        // Counted only after the order and its record step have both finished; skipped orders do
        // not count.
        ++updatedCount;
    }
    co_return updatedCount;
}

// The arguments are taken by value, so the coroutine holds its own copies while it waits for the
// store.
QCoro::Task<void> OfferLinkedOrderPricingSyncService::syncFinancialRecord(Offer offer, Order updatedOrder, OrderSourceOfferPricingSnapshot pricing,
                                                                          OfferLinkedOrderSyncDependencies dependencies)
{
    FinancialRecordRepository &records = dependencies.requireFinancialRecordRepository();
    // The active revision number picks the record, so for a revised order this reads the
    // revision's record and leaves earlier ones alone.
    auto reading = records.getFinancialRecord(updatedOrder.id(), updatedOrder.activeRevisionNumber());
    const std::optional<FinancialRecord> record = co_await reading;
    // The record of an earlier revision belongs to another offer's prices.
    if (!record || record->sourceOfferId() != offer.id())
        co_return;
    FinancialRecordReplacements with;
    with.currency = pricing.currency;
    with.isVatFree = pricing.isVatFree;
    with.priceExclVat = pricing.unitPriceExclVat;
    with.priceInclVat = pricing.unitPriceInclVat;
    with.isShippingExcluded = pricing.isShippingExcluded;
    with.isAssemblyExcluded = pricing.isAssemblyExcluded;
    with.paymentType = pricing.paymentType;
    with.exchangeRate = pricing.exchangeRate;
    // Needed for the same reason as on the order: a record that had a rate would otherwise keep it
    // next to the new currency and prices.
    with.clearExchangeRate = !pricing.exchangeRate;
    // Starts from the record just read, so what is not set above, such as the cost snapshot and
    // the approval, is carried over unchanged.
    const FinancialRecord repriced = record->copyWith(with);
    auto writing = records.updatePricing(repriced);
    co_await writing;
}

} // namespace quorvalin
