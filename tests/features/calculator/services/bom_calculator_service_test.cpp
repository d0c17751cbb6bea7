/*
 * Checks that a calculator falls back to the default price set and follows the process-wide
 * settings instead of freezing them when it is built. One calculator is kept across a settings
 * save, and its sizes, items and totals are then compared with BomItemsGenerator fed with the same
 * values. Because the settings belong to the whole process, the fixture derives from
 * ProcessWideSettingsTest.
 */
#include "features/calculator/services/bom_calculator_service.h"

#include "core/stores/app_settings_test_support.h"
#include "features/calculator/utils/bom_items_generator.h"
#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class BomCalculatorServiceTest : public ProcessWideSettingsTest {};

} // namespace

TEST_F(BomCalculatorServiceTest, withoutPriceParametersTheDefaultSetIsUsed)
{
    const BomCalculatorService calculator(TankParametersModel({.aFull = 2, .bFull = 2, .hFull = 2}),
                                          ThicknessRules::defaults());
    EXPECT_EQ(calculator.priceParams(), BomUnitPriceParameters());
    EXPECT_FALSE(calculator.thicknessSnapshot().has_value());
}

TEST_F(BomCalculatorServiceTest, readsTheModuleSizesAndTheEuroRateOfTheSettingsAtEachCall)
{
    const BomCalculatorService calculator(TankParametersModel({.aFull = 3, .bFull = 2, .hFull = 2, .aHalf = 1}),
                                          ThicknessRules::defaults());
    // With the module sizes in force before the save, a full module gives 108 cm and the half 54
    // cm: 3 × 108 + 54 = 378, and 3.78 × 2.16 × 2.16 = 17.635968 m³.
    EXPECT_DOUBLE_EQ(calculator.lengthCm(), 378);
    EXPECT_DOUBLE_EQ(calculator.volumeM3(), 17.635968);

    AppSettings &settings = AppSettings::instance();
    run(settings.saveDimensionAndRateParameters({.fullModuleWidth = 1080,
                                                 .fullModuleLength = 1080,
                                                 .halfModuleWidth = 600,
                                                 .halfModuleLength = 1080,
                                                 .kdvRate = 20,
                                                 .usdRate = 40,
                                                 .eurRate = 50}));
    // The same calculator: 3 × 108 + 60.
    EXPECT_DOUBLE_EQ(calculator.lengthCm(), 384);
    EXPECT_DOUBLE_EQ(calculator.widthCm(), 216);

    // The caller passes the dollar rate (40), while the euro rate (50) comes from the settings
    // just saved.
    const std::vector<BomItem> items = calculator.getBomItems(40);
    EXPECT_EQ(items, BomItemsGenerator::getBomItems(calculator, 40, 50, TankModuleSizes::fromSettings(settings)));
    // The EPDM strip is priced 0.5 EUR per metre at the settings' rate.
    EXPECT_DOUBLE_EQ(items[19].unitPriceTl(), 25);

    const double cost = calculator.totalCostTl(40);
    EXPECT_DOUBLE_EQ(cost, BomItemsGenerator::totalCostTl(items));
    // The second argument is a margin in percent on the cost, so 25 means cost × 1.25.
    EXPECT_DOUBLE_EQ(calculator.finalPriceTl(40, 25), cost * 1.25);
}
