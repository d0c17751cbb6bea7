#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_source_offer_pricing_snapshot.h"
#include "features/orders/services/offer_linked_order_sync_dependencies.h"

#include <QCoroTask>

namespace quorvalin {

// Carries an edited offer's per-unit pricing into the orders it governs (not cancelled ones)
// and into their current financial records.
namespace OfferLinkedOrderPricingSyncService {

// How many orders were updated. Every failure ends the run and reaches the caller; orders and
// records already written stay written.
QCoro::Task<int> syncFromOffer(Offer offer);
QCoro::Task<int> syncFromOffer(Offer offer, OfferLinkedOrderSyncDependencies dependencies);

// The order's current record, when the offer made it; written even when nothing changed.
QCoro::Task<void> syncFinancialRecord(Offer offer, Order updatedOrder, OrderSourceOfferPricingSnapshot pricing,
                                      OfferLinkedOrderSyncDependencies dependencies);

} // namespace OfferLinkedOrderPricingSyncService

} // namespace quorvalin
