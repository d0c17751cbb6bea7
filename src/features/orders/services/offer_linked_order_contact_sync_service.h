#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"
#include "features/orders/services/offer_linked_order_sync_dependencies.h"

#include <QCoroTask>

#include <vector>

namespace quorvalin {

// Carries an edited offer's customer title, city, contact name and phone into the orders it
// governs (not cancelled ones), and the customer title into their current financial records.
namespace OfferLinkedOrderContactSyncService {

// The updated orders in the lookup's order. A failed lookup, order write or record read ends the
// run and reaches the caller (orders already written stay written); a failed record write is
// only logged.
QCoro::Task<std::vector<Order>> syncFromOffer(Offer offer);
QCoro::Task<std::vector<Order>> syncFromOffer(Offer offer, OfferLinkedOrderSyncDependencies dependencies);

// The order's current record, when the offer made it and its customer title differs.
QCoro::Task<void> syncFinancialRecord(Offer offer, Order updatedOrder, OfferLinkedOrderSyncDependencies dependencies);

} // namespace OfferLinkedOrderContactSyncService

} // namespace quorvalin
