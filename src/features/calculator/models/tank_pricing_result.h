#pragma once

namespace quorvalin {

// A tank's cost and selling price in TL without VAT and the price in the display currency.
// Nothing is rounded.
struct TankPricingResult {
    double totalCostTl = 0;
    double finalPriceTl = 0;
    double displayPriceExclVat = 0;
    double displayPriceInclVat = 0;

    bool operator==(const TankPricingResult &other) const = default;
};

} // namespace quorvalin
