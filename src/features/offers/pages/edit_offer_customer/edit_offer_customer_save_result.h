#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <vector>

namespace quorvalin {

// A saved customer edit: the offer as stored and the linked orders that took its customer
// fields, in the order they were updated.
struct EditOfferCustomerSaveResult {
    Offer offer;
    std::vector<Order> updatedOrders;
};

} // namespace quorvalin
