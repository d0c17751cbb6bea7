#include "features/offers/utils/price_adjustment_exclusivity.h"

namespace quorvalin {

PriceAdjustmentExclusivity::Clears PriceAdjustmentExclusivity::clearsOnActivation(Kind kind, double value)
{
    Clears clears;
    // Any other entry replaces a typed manual price, even a zero one.
    clears.manualPrice = kind != Kind::ManualPrice;
    if (!(value > 0))
        return clears;
    clears.discountPercent = kind != Kind::DiscountPercent;
    clears.discountAmount = kind != Kind::DiscountAmount;
    clears.additionalMargin = kind != Kind::AdditionalMargin;
    clears.additionalAmount = kind != Kind::AdditionalAmount;
    return clears;
}

} // namespace quorvalin
