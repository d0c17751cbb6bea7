/*
 * Times the pricing services without a controller: one benchmark bills and prices a tank after
 * each change of input, the other lists the materials of a fixed tank. The first edits one input
 * in its loop, so a length or discount set in one pass carries over to later ones.
 */
#include "core/stores/app_settings.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/calculator/services/tank_pricing.h"

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

// The starting length and discount are both 5, the value the toggles below test for, so the first
// length change goes to 6 and the first discount change to 10.
TankPricingInput benchPricingInput()
{
    TankPricingSettings settings;
    settings.displayCurrency = QStringLiteral("USD");
    settings.volumePricingTiers = {VolumePricingTier(QStringLiteral("base"), 0, 25, 20),
                                   VolumePricingTier(QStringLiteral("large"), 50, 20, 15)};
    return TankPricingInput{.tank = TankParametersModel({.aFull = 5, .bFull = 4, .hFull = 3, .aHalf = 1}),
                            .thicknessSnapshot = std::nullopt,
                            .settings = std::move(settings),
                            .adjustments = TankPriceAdjustments({.discountPercent = 5,
                                                                 .paymentTypeAdjustmentPercent = -3,
                                                                 .isShippingExcluded = true}),
                            .isManager = false,
                            .user = std::nullopt};
}

// What the configurator does after one change: one bill, then cost, price and both display
// prices from it. Changes alternate between the length and the discount.
void BM_TankPricingAfterChange(benchmark::State &state)
{
    TankPricingInput input = benchPricingInput();
    bool lengthChange = true;
    for (auto _ : state) {
        if (lengthChange) {
            // The model is changed by editing a copy of its fields and building a new model from
            // it, so this copying is part of the measured time.
            TankParametersModel::Fields fields = input.tank.fields();
            fields.aFull = fields.aFull == 5 ? 6 : 5;
            input.tank = TankParametersModel(fields);
        } else {
            TankPriceAdjustments::Fields fields = input.adjustments.fields();
            fields.discountPercent = fields.discountPercent == 5 ? 10 : 5;
            input.adjustments = TankPriceAdjustments(fields);
        }
        lengthChange = !lengthChange;
        // The bill is made anew on each pass, after a discount change too, so both kinds of change
        // pay its full cost.
        const TankPricingBill bill = TankPricing::billFor(input);
        benchmark::DoNotOptimize(TankPricing::price(input, bill));
    }
}
BENCHMARK(BM_TankPricingAfterChange);

void BM_BomCalculatorGetBomItems(benchmark::State &state)
{
    // Called for its effect only: any setup the settings do on first use happens before timing
    // starts.
    AppSettings::instance();
    // Built once outside the loop, so the time covers getBomItems alone.
    const BomCalculatorService calculator(TankParametersModel({.aFull = 5, .bFull = 4, .hFull = 3, .aHalf = 1}),
                                          ThicknessRules::defaults());
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.getBomItems(46));
}
BENCHMARK(BM_BomCalculatorGetBomItems);

} // namespace
