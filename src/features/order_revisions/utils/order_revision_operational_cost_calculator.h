#pragma once

#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"
#include "features/settings/models/volume_pricing_tier.h"

#include <vector>

namespace quorvalin {

// The shipping and assembly work a revision causes for one order, estimated from the order's
// current tank (not the requested one) and the company's transport and assembly prices. Pure;
// the result is unrounded.
namespace OrderRevisionOperationalCostCalculator {

// In the offer's currency, VAT included unless the offer is VAT-free. The margin is the offer's
// additional margin when above 0, else that of the tier of the order's volume; the rates are the
// company's in TL, used rounded to 2 decimals.
double operationalCostInclVat(const Order &order, const Offer &offer, const BomUnitPriceParameters &priceParams, double usdRate,
                              double eurRate, double kdvRatePercent, const std::vector<VolumePricingTier> &volumePricingTiers);
// The same with the prices, rates, VAT and tiers of the settings now.
double operationalCostInclVat(const Order &order, const Offer &offer);

} // namespace OrderRevisionOperationalCostCalculator

} // namespace quorvalin
