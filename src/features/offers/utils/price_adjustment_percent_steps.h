#pragma once

namespace quorvalin {

// The discount and extra margin percent controls of the price page. Percents may be
// fractional (a step capped at a fractional maximum, a percent restored from an offer).
namespace PriceAdjustmentPercentSteps {

// One up, capped at the maximum.
double discountPlus(double percent, double maxPercent);
bool canDiscountPlus(double percent, double maxPercent);
// One down, not below 0.
double discountMinus(double percent);
bool canDiscountMinus(double percent);
// Presets add to the percent; offered while the sum stays within the maximum.
bool isDiscountPresetOffered(double percent, double preset, double maxPercent);
double marginPlus(double percent);
double marginMinus(double percent);
bool canMarginMinus(double percent);

} // namespace PriceAdjustmentPercentSteps

} // namespace quorvalin
