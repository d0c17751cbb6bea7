#pragma once

#include "features/calculator/models/tank_pricing_bill.h"
#include "features/calculator/models/tank_pricing_input.h"

#include <optional>

namespace quorvalin {

// Whether a price typed on the price adjustment page is within what staff may ask, with that
// page's own (not yet applied) exclusions. Amounts are in the display currency with VAT. A
// missing, negative or not-a-number amount is never valid; managers may type any other.
namespace TankConfiguratorPriceValidation {

bool isManualPriceValid(const TankPricingInput &input, const TankPricingBill &bill, bool isAssemblyExcluded,
                        bool isShippingExcluded, std::optional<double> price);
bool isManualPriceValid(const TankPricingInput &input, bool isAssemblyExcluded, bool isShippingExcluded,
                        std::optional<double> price);
bool isDiscountAmountValid(const TankPricingInput &input, const TankPricingBill &bill, bool isAssemblyExcluded,
                           bool isShippingExcluded, std::optional<double> amount);
bool isDiscountAmountValid(const TankPricingInput &input, bool isAssemblyExcluded, bool isShippingExcluded,
                           std::optional<double> amount);

} // namespace TankConfiguratorPriceValidation

} // namespace quorvalin
