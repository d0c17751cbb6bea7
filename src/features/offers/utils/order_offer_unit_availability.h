#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <set>
#include <vector>

namespace quorvalin {

// Which tank units of an offer still have no live order. A unit index runs from 1 to the
// offer's unit count: its quantity, taken as 1 below 1. A cancelled order frees its unit.
namespace OrderOfferUnitAvailability {

int unitCount(const Offer &offer);
// The unit index of every order that is not cancelled.
std::set<int> occupiedUnitIndices(const std::vector<Order> &orders);
// Ascending; occupied indices beyond the unit count are ignored.
std::vector<int> availableUnitIndices(const Offer &offer, const std::vector<Order> &orders);
bool canCreateFromOffer(const Offer &offer, const std::vector<Order> &orders);
// One order per id, in the order the ids first appear; an order of second replaces the one of
// first with its id but keeps its place.
std::vector<Order> mergeById(const std::vector<Order> &first, const std::vector<Order> &second);

} // namespace OrderOfferUnitAvailability

} // namespace quorvalin
