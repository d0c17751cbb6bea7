#pragma once

#include "features/calculator/models/tank_pricing_bill.h"
#include "features/calculator/models/tank_pricing_input.h"

#include <QString>

#include <memory>

namespace quorvalin {

// What the price page's figures are computed from: the configurator's tank, thicknesses,
// settings and user with the page's working adjustments in place of the configurator's, the
// configurator's bill, and what was typed into the three amount fields.
struct PriceAdjustmentPricingState {
    // Its adjustments are the page's working values, the limited manual price among them.
    TankPricingInput pricing;
    // Null reads as an empty bill.
    std::shared_ptr<const TankPricingBill> bill;
    // The manual price last typed, before any limit; 0 when the field is empty or unreadable.
    double manualPriceEntry = 0;
    QString discountAmountText;
    QString additionalAmountText;
    QString manualPriceText;
    // "tr", "de" or "en": the number style of the field texts.
    QString numberLanguage = QStringLiteral("en");
};

} // namespace quorvalin
