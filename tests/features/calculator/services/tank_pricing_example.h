#pragma once

#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/calculator/models/tank_pricing_bill.h"
#include "features/calculator/models/tank_pricing_input.h"

namespace quorvalin::test {

// The worked example of the price rules: display "USD" at 46, VAT 20 %, a bill of 100000 TL,
// no tiers (margin 25 %, maximum discount 20 %), shipping 6500 TL excluded, payment -5 %. The
// shipping parameters are chosen so that the tank's shipping is exactly 6500 TL; assembly
// parameters are 0, so that assembly is the volume × 10 alone.
inline TankPricingSettings examplePricingSettings()
{
    TankPricingSettings settings;
    settings.usdRate = 46;
    settings.eurRate = 53;
    settings.kdvRate = 20;
    settings.displayCurrency = QStringLiteral("USD");
    settings.priceParams =
        BomUnitPriceParameters()
            .withParameter(defaultBomPriceParameter(QStringLiteral("transport")).copyWith(0, PriceCurrency::Tl))
            .withParameter(defaultBomPriceParameter(QStringLiteral("transport_base")).copyWith(6500, PriceCurrency::Tl))
            .withParameter(defaultBomPriceParameter(QStringLiteral("montage")).copyWith(0, PriceCurrency::Tl))
            .withParameter(defaultBomPriceParameter(QStringLiteral("montage_bonus")).copyWith(0, PriceCurrency::Tl));
    return settings;
}

inline TankPriceAdjustments::Fields examplePriceAdjustments()
{
    return {.paymentTypeAdjustmentPercent = -5, .isShippingExcluded = true};
}

inline TankPricingInput examplePricingInput(TankPriceAdjustments::Fields adjustments = examplePriceAdjustments(),
                                            bool isManager = false)
{
    return TankPricingInput{.tank = TankParametersModel({.aFull = 2, .bFull = 2, .hFull = 2}),
                            .thicknessSnapshot = std::nullopt,
                            .settings = examplePricingSettings(),
                            .adjustments = TankPriceAdjustments(adjustments),
                            .isManager = isManager,
                            .user = std::nullopt};
}

inline TankPricingBill examplePricingBill(double volumeM3 = 9.33)
{
    return TankPricingBill{.items = {}, .totalCostTl = 100000, .volumeM3 = volumeM3};
}

} // namespace quorvalin::test
