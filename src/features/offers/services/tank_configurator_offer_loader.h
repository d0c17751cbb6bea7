#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

namespace quorvalin {

class TankConfiguratorController;

// Puts an offer's tank back into the configurator: module counts and half modules first, then
// material and project status, then the exclusions and the thickness overrides, since a module
// change clears the price adjustments, exclusions and overrides, and a material or status change
// clears the overrides.
namespace TankConfiguratorOfferLoader {

void loadFromOffer(TankConfiguratorController &configurator, const Offer &offer);
// Into the one configurator state of the application.
void loadFromOffer(const Offer &offer);
// An order's tank: counts, material and status, then the overrides. The exclusions and price
// adjustments are left alone (a module change may still clear them).
void loadFromOrder(TankConfiguratorController &configurator, const Order &order);
void loadFromOrder(const Order &order);

} // namespace TankConfiguratorOfferLoader

} // namespace quorvalin
