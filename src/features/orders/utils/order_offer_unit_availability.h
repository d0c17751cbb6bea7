#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <vector>

namespace quorvalin {

// Whether an offer still has a tank unit without an order.
namespace OrderOfferUnitAvailability {

// Some unit number from 1 to the offer's quantity (at least 1) is not the unit of an order that
// is not cancelled.
bool canCreateFromOffer(const Offer &offer, const std::vector<Order> &orders);

} // namespace OrderOfferUnitAvailability

} // namespace quorvalin
