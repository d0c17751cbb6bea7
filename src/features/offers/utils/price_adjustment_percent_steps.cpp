/*
 * Moves the discount and margin percents by one point and tells which controls may act. A discount
 * is bounded on both sides, a margin only at 0.
 */
#include "features/offers/utils/price_adjustment_percent_steps.h"

#include <algorithm>

namespace quorvalin {

// At 9.5 with a maximum of 10 the step gives 10, not 10.5.
double PriceAdjustmentPercentSteps::discountPlus(double percent, double maxPercent)
{
    return std::min(percent + 1, maxPercent);
}

bool PriceAdjustmentPercentSteps::canDiscountPlus(double percent, double maxPercent) { return percent < maxPercent; }

double PriceAdjustmentPercentSteps::discountMinus(double percent) { return std::max(percent - 1, 0.0); }

bool PriceAdjustmentPercentSteps::canDiscountMinus(double percent) { return percent > 0; }

// Reaching the maximum exactly is allowed: with a maximum of 20, a preset of 5 is offered at 15
// but not at 16.
bool PriceAdjustmentPercentSteps::isDiscountPresetOffered(double percent, double preset, double maxPercent)
{
    return percent + preset <= maxPercent;
}

double PriceAdjustmentPercentSteps::marginPlus(double percent) { return percent + 1; }

double PriceAdjustmentPercentSteps::marginMinus(double percent) { return std::max(percent - 1, 0.0); }

bool PriceAdjustmentPercentSteps::canMarginMinus(double percent) { return percent > 0; }

} // namespace quorvalin
