#pragma once

namespace quorvalin {

// One price adjustment at a time: what entering one clears of the others.
namespace PriceAdjustmentExclusivity {

enum class Kind { DiscountPercent, DiscountAmount, AdditionalMargin, AdditionalAmount, ManualPrice };

struct Clears {
    // Only when the manual price field has text.
    bool manualPrice = false;
    bool discountPercent = false;
    bool discountAmount = false;
    bool additionalMargin = false;
    bool additionalAmount = false;

    bool operator==(const Clears &) const = default;
};

// What activating `kind` with the new value clears.
Clears clearsOnActivation(Kind kind, double value);

} // namespace PriceAdjustmentExclusivity

} // namespace quorvalin
