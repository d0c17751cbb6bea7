#pragma once

#include "features/offers/models/offer.h"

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

} // namespace TankConfiguratorOfferLoader

} // namespace quorvalin
