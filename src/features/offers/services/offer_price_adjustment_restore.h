#pragma once

#include "features/offers/models/offer.h"

namespace quorvalin {

class TankConfiguratorController;

// Puts an offer's stored price adjustments back into the configurator: discount and margin
// percentages and amounts, payment type and its adjustment; the manual price becomes 0. The
// amounts are in the offer's currency, so the caller makes that the display currency first.
namespace OfferPriceAdjustmentRestore {

void applyFromOffer(TankConfiguratorController &configurator, const Offer &offer);
void applyFromOffer(const Offer &offer);

} // namespace OfferPriceAdjustmentRestore

} // namespace quorvalin
