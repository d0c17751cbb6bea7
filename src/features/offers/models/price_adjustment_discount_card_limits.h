#pragma once

namespace quorvalin {

// How far the discount card may go, display currency with VAT.
struct PriceAdjustmentDiscountCardLimits {
    // The largest discount percent a step or preset may reach.
    double maxPercent = 0;
    double maxAmountInclVat = 0;
    // Staff typed more than maxAmountInclVat.
    bool exceedsMax = false;
    // The amount field shows its error state.
    bool hasError = false;

    bool operator==(const PriceAdjustmentDiscountCardLimits &) const = default;
};

} // namespace quorvalin
