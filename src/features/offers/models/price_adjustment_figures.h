#pragma once

#include "features/offers/models/price_adjustment_discount_card_limits.h"
#include "features/offers/models/price_adjustment_manual_price_card_limits.h"
#include "features/offers/models/price_adjustment_preview.h"
#include "features/offers/models/price_adjustment_view_data.h"

#include <QString>

namespace quorvalin {

// Everything the price page shows, computed at once from one pricing state.
struct PriceAdjustmentFigures {
    PriceAdjustmentPreview preview;
    PriceAdjustmentViewData view;
    PriceAdjustmentDiscountCardLimits discount;
    PriceAdjustmentManualPriceCardLimits manual;
    bool isDiscountAmountValid = true;
    bool isAmountValid = true;
    bool isManualPriceValid = true;
    // Translated texts; "" when there is none.
    QString discountErrorText;
    QString manualMinLabel;
    QString manualErrorText;

    bool isAllValid() const { return isDiscountAmountValid && isAmountValid && isManualPriceValid; }
    bool operator==(const PriceAdjustmentFigures &) const = default;
};

} // namespace quorvalin
