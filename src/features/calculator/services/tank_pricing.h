#pragma once

#include "features/calculator/models/tank_pricing_bill.h"
#include "features/calculator/models/tank_pricing_input.h"
#include "features/calculator/models/tank_pricing_result.h"
#include "features/calculator/models/tank_staff_price_limits.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/settings/models/volume_pricing_policy.h"

#include <optional>

namespace quorvalin {

// A tank's cost and selling price in TL without VAT, and its price in the display currency,
// as functions of one input. The functions that take a bill reuse it, so that one change of
// the configuration computes the bill once; the others compute it themselves.
namespace TankPricing {

// The calculator over the input's tank, thicknesses and price parameters.
BomCalculatorService calculatorFor(const TankPricingInput &input);
// The bill at the rounded USD rate and the settings' EUR rate, with the tank's volume.
TankPricingBill billFor(const TankPricingInput &input);

// The tier of the tank's volume (the resolver rounds the volume, nothing else does).
VolumePricingPolicy volumePricingPolicy(const TankPricingInput &input, double volumeM3);
// A tall tank on a small footprint, unless the manager flag is set or the user is the root user.
bool hardBlocksPricing(const TankPricingInput &input);

// The bill's shipping line: (layers × perimeter + footprint) × "transport" + "transport_base".
double shippingCostTl(const TankPricingInput &input);
// The bill's assembly lines: "montage" × walls + volume × 10 + walls × "montage_bonus".
double assemblyCostTl(const TankPricingInput &input, double volumeM3);

// The bill total less the excluded services; 0 when pricing is hard-blocked.
double totalCostTl(const TankPricingInput &input, const TankPricingBill &bill);
double totalCostTl(const TankPricingInput &input);
// The larger of the list price e less the tier's maximum discount and the total cost.
double staffMinSellingPriceTl(const TankPricingInput &input, const TankPricingBill &bill, double listPriceTl);
// The selling price; 0 when pricing is hard-blocked.
double finalPriceTl(const TankPricingInput &input, const TankPricingBill &bill);
double finalPriceTl(const TankPricingInput &input);

// An amount typed in the display currency with VAT, in TL without VAT.
double typedAmountToTl(const TankPricingSettings &settings, double amountInclVat);
// The selling price in the display currency. 0, with one debug line, when the display
// currency's rate is not above 0: a price is never infinite or not a number.
double displayPriceExclVat(const TankPricingSettings &settings, double finalPriceTl);
double displayPriceInclVat(const TankPricingSettings &settings, double displayPriceExclVat);

// Cost, price and both display prices over one bill.
TankPricingResult price(const TankPricingInput &input, const TankPricingBill &bill);
TankPricingResult price(const TankPricingInput &input);

// The limits of staff on the price adjustment page, with that page's own exclusions and
// without the hard block. With a display rate not above 0 no price is allowed (infinite
// minimum, no discount).
TankStaffPriceLimits staffPriceLimits(const TankPricingInput &input, const TankPricingBill &bill,
                                      bool isAssemblyExcluded, bool isShippingExcluded);

// The price page's figures, all without the hard block (the page prices what it is shown).
// The catalogue price: the bill with the tier's margin, less the excluded services at cost.
double catalogBasePriceTl(const TankPricingInput &input, const TankPricingBill &bill);
// The list price: the catalogue price with the payment type's adjustment.
double listPriceTl(const TankPricingInput &input, const TankPricingBill &bill);
// The bill less the excluded services.
double unblockedTotalCostTl(const TankPricingInput &input, const TankPricingBill &bill);
// The lowest price staff may ask: the list price less the tier's maximum discount, not below
// the cost.
double unblockedStaffFloorTl(const TankPricingInput &input, const TankPricingBill &bill);
// The selling price.
double unblockedFinalPriceTl(const TankPricingInput &input, const TankPricingBill &bill);
// What one unit of the display currency is in TL (1 for "TL"); none when the rate is not
// above 0, so that nothing divides by it.
std::optional<double> displayRate(const TankPricingSettings &settings);

} // namespace TankPricing

} // namespace quorvalin
