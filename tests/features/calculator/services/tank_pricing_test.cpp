/*
 * Checks the price rules of a tank, mostly on one worked example whose bill is fixed at 100000 TL,
 * so that the expected figures can be followed by hand. The bill gains its margin, loses the
 * excluded services, and then takes the payment adjustment and discounts; a typed manual price
 * replaces that result. Staff are held to a floor and may be blocked for some tank shapes, while
 * managers are not. The last two tests build real bills and tie the rules to the bill's own lines,
 * the calculator and the live settings.
 */
#include "features/calculator/services/tank_pricing.h"

#include "core/stores/app_settings_test_support.h"
#include "features/calculator/services/tank_pricing_example.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Figures shown rounded to 2 decimals are compared within half a cent.
constexpr double kPricingCent = 0.005;

// One set of adjustments with the final price in TL, without VAT, expected for staff and for a
// manager. The two differ where the staff floor takes effect.
struct ExamplePriceCase {
    const char *name;
    TankPriceAdjustments::Fields adjustments;
    double staffPriceTl;
    double managerPriceTl;
};

// Changes just the two given values; the -5 % payment adjustment and the excluded shipping of the
// example stay in place.
ExamplePriceCase examplePriceCase(const char *name, double discountPercent, double manualPriceInclVat, double staff,
                                  double manager)
{
    TankPriceAdjustments::Fields adjustments = examplePriceAdjustments();
    adjustments.discountPercent = discountPercent;
    adjustments.manualPriceInclVat = manualPriceInclVat;
    return {name, adjustments, staff, manager};
}

// 1 × 1 modules, 4 layers high: hard-blocked for staff.
TankPricingInput tallNarrowInput(TankPriceAdjustments::Fields adjustments, bool isManager, std::optional<AppUser> user)
{
    TankPricingInput input = examplePricingInput(adjustments, isManager);
    input.tank = TankParametersModel({.aFull = 1, .bFull = 1, .hFull = 4});
    input.user = std::move(user);
    return input;
}

} // namespace

TEST(TankPricingTest, theWorkedExampleForStaffAndForAManager)
{
    // The starting price is (100000 × 1.25 - 6500) × 0.95 = 112575. A 20 % discount gives 90060,
    // which staff see raised to the cost of 93500. A manual 3000 USD with VAT is 3000 / 1.2 × 46 =
    // 115000, and 2000 USD gives 76666.67.
    const std::vector<ExamplePriceCase> cases = {
        examplePriceCase("no adjustment", 0, 0, 112575, 112575),
        // A manual price of 0 is none: the discount applies.
        examplePriceCase("discount 10 %", 10, 0, 101317.5, 101317.5),
        examplePriceCase("discount 20 % below cost", 20, 0, 93500, 90060),
        // The manual price is the final price: shipping is not taken off it again.
        examplePriceCase("manual 3000 USD", 0, 3000, 115000, 115000),
        examplePriceCase("manual 2000 USD below the floor", 0, 2000, 93500, 76666.67),
    };
    const TankPricingBill bill = examplePricingBill();
    for (const ExamplePriceCase &example : cases) {
        SCOPED_TRACE(example.name);
        for (const bool isManager : {false, true}) {
            SCOPED_TRACE(isManager ? "manager" : "staff");
            const TankPricingInput input = examplePricingInput(example.adjustments, isManager);
            const TankPricingResult result = TankPricing::price(input, bill);
            // The cost is 100000 - 6500 in each case, because discounts and manual prices do not
            // touch it.
            EXPECT_DOUBLE_EQ(result.totalCostTl, 93500);
            EXPECT_NEAR(result.finalPriceTl, isManager ? example.managerPriceTl : example.staffPriceTl, kPricingCent);
            // The single-figure functions must agree with the full result, so that callers can use
            // either.
            EXPECT_DOUBLE_EQ(TankPricing::finalPriceTl(input, bill), result.finalPriceTl);
            EXPECT_DOUBLE_EQ(TankPricing::totalCostTl(input, bill), 93500);
            EXPECT_DOUBLE_EQ(result.displayPriceExclVat, result.finalPriceTl / 46);
            EXPECT_DOUBLE_EQ(result.displayPriceInclVat, result.finalPriceTl / 46 * 1.2);
        }
    }
}

TEST(TankPricingTest, theExampleDisplayPricesAndStaffFloor)
{
    TankPriceAdjustments::Fields adjustments = examplePriceAdjustments();
    adjustments.discountPercent = 10;
    const TankPricingInput input = examplePricingInput(adjustments);
    const TankPricingBill bill = examplePricingBill();
    const TankPricingResult result = TankPricing::price(input, bill);
    // 101317.5 / 46 = 2202.55, and VAT is added to the unrounded figure: × 1.2 = 2643.07.
    EXPECT_NEAR(result.displayPriceExclVat, 2202.55, kPricingCent);
    EXPECT_NEAR(result.displayPriceInclVat, 2643.07, kPricingCent);
    EXPECT_DOUBLE_EQ(TankPricing::shippingCostTl(input), 6500);
    // The floor is the higher of the cost and the list price less the maximum discount: 112575 ×
    // 0.8 = 90060 stays under 93500.
    EXPECT_DOUBLE_EQ(TankPricing::staffMinSellingPriceTl(input, bill, 112575), 93500);
    // The list price less 20 % wins over the cost when it is higher.
    EXPECT_DOUBLE_EQ(TankPricing::staffMinSellingPriceTl(input, bill, 200000), 160000);
}

TEST(TankPricingTest, theExampleStaffLimitsFollowThePagesOwnExclusions)
{
    const TankPricingInput input = examplePricingInput();
    const TankPricingBill bill = examplePricingBill();
    // The last flag states whether shipping is excluded. The minimum is 93500 / 46 × 1.2 =
    // 2439.13, and the largest discount is the list price 112575 / 46 × 1.2 = 2936.74 less that
    // minimum. Both are in the display currency with VAT.
    const TankStaffPriceLimits excluded = TankPricing::staffPriceLimits(input, bill, false, true);
    EXPECT_NEAR(excluded.minimumPrice, 2439.13, kPricingCent);
    EXPECT_NEAR(excluded.maximumDiscountAmount, 497.61, kPricingCent);

    // Shipping kept on the page: p = 118750 / 46, c = 100000 / 46; the cost is the floor.
    const TankStaffPriceLimits kept = TankPricing::staffPriceLimits(input, bill, false, false);
    EXPECT_NEAR(kept.minimumPrice, 100000.0 / 46 * 1.2, 1e-9);
    EXPECT_NEAR(kept.maximumDiscountAmount, 118750.0 / 46 * 1.2 - 100000.0 / 46 * 1.2, 1e-9);
}

TEST(TankPricingTest, typedAmountsAreConvertedFromTheDisplayCurrencyWithVat)
{
    struct TypedCase {
        const char *currency;
        double typed;
        double expectedTl;
    };
    TankPricingSettings settings = examplePricingSettings();
    settings.usdRate = 46.004; // used rounded to 2 decimals
    settings.eurRate = 52.996;
    // VAT is taken off before the rate is applied: 1200 EUR / 1.2 × 53.00 = 53000, and 1200 TL /
    // 1.2 = 1000. With the unrounded 52.996 the euro case would give 52996.
    for (const TypedCase &typed : {TypedCase{"USD", 3000, 115000}, TypedCase{"EUR", 1200, 53000},
                                   TypedCase{"TL", 1200, 1000}}) {
        SCOPED_TRACE(typed.currency);
        settings.displayCurrency = QString::fromLatin1(typed.currency);
        EXPECT_NEAR(TankPricing::typedAmountToTl(settings, typed.typed), typed.expectedTl, 1e-9);
    }
}

TEST(TankPricingTest, amountsAndDiscountsCombineAsTypedForAManagerInTl)
{
    TankPriceAdjustments::Fields adjustments = examplePriceAdjustments();
    adjustments.additionalMarginPercent = 10;
    adjustments.discountPercent = 5;
    adjustments.discountAmountInclVat = 1200;
    adjustments.additionalAmountInclVat = 600;
    TankPricingInput input = examplePricingInput(adjustments, true);
    input.settings.displayCurrency = QStringLiteral("TL");
    const TankPricingResult result = TankPricing::price(input, examplePricingBill());
    // The percentages multiply one after another before the amounts are applied, and the amounts
    // lose their VAT first: 1200 becomes 1000 and 600 becomes 500. The result is 117140.875, and
    // swapping the two steps would change it.
    EXPECT_NEAR(result.finalPriceTl, 112575 * 1.1 * 0.95 - 1000 + 500, 1e-6);
    EXPECT_DOUBLE_EQ(result.displayPriceExclVat, result.finalPriceTl);
}

TEST(TankPricingTest, theVolumeIsRoundedOnlyToFindTheTier)
{
    // These fields replace the example's adjustments entirely, so shipping stays in and there is
    // no payment adjustment.
    TankPricingInput input = examplePricingInput({.isAssemblyExcluded = true}, true);
    input.settings.volumePricingTiers = {VolumePricingTier(QStringLiteral("base"), 0, 25, 20),
                                         VolumePricingTier(QStringLiteral("large"), 10, 30, 10)};
    // 9.996 m³ counts as 10.00 for the tier, but assembly charges 99.96 TL for it.
    const TankPricingBill bill = examplePricingBill(9.996);
    EXPECT_DOUBLE_EQ(TankPricing::volumePricingPolicy(input, bill.volumeM3).marginPercent, 30);
    // Assembly is 9.996 × 10 here. Using the rounded volume would charge 100 TL and shift both the
    // cost and the price.
    EXPECT_NEAR(TankPricing::assemblyCostTl(input, bill.volumeM3), 99.96, 1e-9);
    const TankPricingResult result = TankPricing::price(input, bill);
    EXPECT_NEAR(result.totalCostTl, 100000 - 99.96, 1e-9);
    // The 30 % margin is taken on the whole bill, and the excluded assembly then comes off at
    // cost, without a margin of its own.
    EXPECT_NEAR(result.finalPriceTl, 130000 - 99.96, 1e-9);
}

TEST(TankPricingTest, aFloorDoesNotReplaceAResultThatIsNotANumber)
{
    TankPriceAdjustments::Fields adjustments = examplePriceAdjustments();
    adjustments.discountPercent = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a floor taken carelessly could return 93500 and hide the
    // bad input. The input is a staff one, for which the floor applies.
    EXPECT_TRUE(std::isnan(TankPricing::finalPriceTl(examplePricingInput(adjustments), examplePricingBill())));
}

TEST(TankPricingTest, aHardBlockedTankCostsNothingUnlessAManagerOrTheRootUserPricesIt)
{
    TankPriceAdjustments::Fields adjustments = examplePriceAdjustments();
    // A manual price is set to show that the block wins over it too; without the block it would
    // give 115000.
    adjustments.manualPriceInclVat = 3000;
    const AppUser staff(QStringLiteral("u1"), QStringLiteral("Staff"), QStringLiteral("staff@example.com"));
    const AppUser root = staff.copyWith({.isRoot = true});
    const TankPricingBill bill = examplePricingBill();

    // A missing user is blocked in the same way as an ordinary member.
    for (const std::optional<AppUser> &user : {std::optional<AppUser>(), std::optional<AppUser>(staff)}) {
        const TankPricingInput blocked = tallNarrowInput(adjustments, false, user);
        ASSERT_TRUE(TankPricing::hardBlocksPricing(blocked));
        const TankPricingResult result = TankPricing::price(blocked, bill);
        EXPECT_EQ(result.totalCostTl, 0);
        EXPECT_EQ(result.finalPriceTl, 0);
        EXPECT_EQ(result.displayPriceExclVat, 0);
        EXPECT_EQ(result.displayPriceInclVat, 0);
        // The page's limits know no hard block.
        EXPECT_GT(TankPricing::staffPriceLimits(blocked, bill, false, true).minimumPrice, 0);
    }
    // The manager flag of the input lifts the block even though the user is a plain member; on the
    // next line the user's root flag lifts it without the manager flag.
    EXPECT_DOUBLE_EQ(TankPricing::price(tallNarrowInput(adjustments, true, staff), bill).finalPriceTl, 115000);
    EXPECT_DOUBLE_EQ(TankPricing::price(tallNarrowInput(adjustments, false, root), bill).finalPriceTl, 115000);
}

TEST(TankPricingTest, thePricePageFiguresOfTheExampleKnowNoHardBlock)
{
    TankPriceAdjustments::Fields adjustments = examplePriceAdjustments();
    adjustments.manualPriceInclVat = 3000;
    const TankPricingBill bill = examplePricingBill();
    const TankPricingInput blocked = tallNarrowInput(adjustments, false, std::nullopt);
    ASSERT_TRUE(TankPricing::hardBlocksPricing(blocked));
    // These functions give the steps behind the final price: 100000 × 1.25 - 6500 = 118500, then ×
    // 0.95 = 112575. They keep their figures for a blocked tank, where price() gives zeros.
    EXPECT_DOUBLE_EQ(TankPricing::catalogBasePriceTl(blocked, bill), 118500);
    EXPECT_DOUBLE_EQ(TankPricing::listPriceTl(blocked, bill), 112575);
    EXPECT_DOUBLE_EQ(TankPricing::unblockedTotalCostTl(blocked, bill), 93500);
    EXPECT_DOUBLE_EQ(TankPricing::unblockedStaffFloorTl(blocked, bill), 93500);
    EXPECT_DOUBLE_EQ(TankPricing::unblockedFinalPriceTl(blocked, bill), 115000);

    TankPricingSettings settings = examplePricingSettings();
    EXPECT_EQ(TankPricing::displayRate(settings), 46);
    settings.displayCurrency = QStringLiteral("TL");
    EXPECT_EQ(TankPricing::displayRate(settings), 1);
    settings.displayCurrency = QStringLiteral("EUR");
    // A positive rate can still be unusable: 0.004 rounds to 0.00 at two decimals, so there is no
    // rate to divide by.
    settings.eurRate = 0.004;
    EXPECT_EQ(TankPricing::displayRate(settings), std::nullopt);
}

TEST(TankPricingTest, aDisplayRateNotAboveZeroShowsZeroWithOneDebugLine)
{
    struct RateCase {
        const char *currency;
        double usdRate;
        double eurRate;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is included because a test for "zero or less" would let it through; the rate has to be
    // shown to be above zero.
    for (const RateCase &rate : {RateCase{"USD", 0, 53}, RateCase{"USD", -5, 53}, RateCase{"EUR", 46, 0},
                                 RateCase{"EUR", 46, nan}}) {
        SCOPED_TRACE(std::string(rate.currency) + " " + std::to_string(rate.usdRate) + " " + std::to_string(rate.eurRate));
        TankPricingInput input = examplePricingInput();
        input.settings.displayCurrency = QString::fromLatin1(rate.currency);
        input.settings.usdRate = rate.usdRate;
        input.settings.eurRate = rate.eurRate;
        DebugLogCapture log;
        const TankPricingResult result = TankPricing::price(input, examplePricingBill());
        EXPECT_EQ(result.displayPriceExclVat, 0);
        EXPECT_EQ(result.displayPriceInclVat, 0);
        EXPECT_EQ(log.lines().size(), 1);

        // Cleared so that the limits' own line is counted apart from the one logged by price().
        log.clear();
        const TankStaffPriceLimits limits = TankPricing::staffPriceLimits(input, examplePricingBill(), false, true);
        // An infinite minimum with no discount lets no finite price pass, whereas a minimum of 0
        // would accept any price.
        EXPECT_EQ(limits.minimumPrice, std::numeric_limits<double>::infinity());
        EXPECT_EQ(limits.maximumDiscountAmount, 0);
        EXPECT_EQ(log.lines().size(), 1);
    }

    // Prices shown in TL are never divided, whatever the rates.
    TankPricingInput inTl = examplePricingInput();
    inTl.settings.displayCurrency = QStringLiteral("TL");
    inTl.settings.usdRate = 0;
    DebugLogCapture log;
    EXPECT_DOUBLE_EQ(TankPricing::price(inTl, examplePricingBill()).displayPriceExclVat, 112575);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(TankPricingTest, theExcludedServicesAreTheBillsOwnShippingAndAssemblyLines)
{
    TankPricingInput input = examplePricingInput();
    // Replaces the example's simplified parameters with the default settings, so that the shipping
    // and assembly formulas are compared with lines from a real bill.
    input.settings = TankPricingSettings();
    input.tank = TankParametersModel({.aFull = 3, .bFull = 2, .hFull = 3, .aHalf = 1, .hHalf = 1});
    const TankPricingBill bill = TankPricing::billFor(input);
    double shippingLine = 0;
    double assemblyLines = 0;
    for (const BomItem &item : bill.items) {
        if (item.nameKey() == QLatin1String("bom_item_nakliye"))
            shippingLine += item.totalPriceTl();
        // Assembly is spread over two bill lines, and excluding it must take off both.
        if (item.nameKey() == QLatin1String("bom_item_montaj_isciligi") || item.nameKey() == QLatin1String("bom_item_montaj_primi"))
            assemblyLines += item.totalPriceTl();
    }
    EXPECT_GT(shippingLine, 0);
    EXPECT_NEAR(TankPricing::shippingCostTl(input), shippingLine, 1e-6);
    EXPECT_NEAR(TankPricing::assemblyCostTl(input, bill.volumeM3), assemblyLines, 1e-6);

    input.adjustments = TankPriceAdjustments({.isShippingExcluded = true, .isAssemblyExcluded = true});
    // The overload without a bill builds its own from the input, so this also checks that it
    // reaches the same total.
    EXPECT_NEAR(TankPricing::totalCostTl(input), bill.totalCostTl - shippingLine - assemblyLines, 1e-6);
}

namespace {

// The test below saves to the process-wide settings, so it needs this base rather than a plain
// test.
class TankPricingSettingsTest : public ProcessWideSettingsTest {};

} // namespace

TEST_F(TankPricingSettingsTest, theSnapshotPricesTheBillAsTheCalculatorDoesWithTheSettingsNow)
{
    AppSettings &settings = AppSettings::instance();
    run(settings.saveDimensionAndRateParameters({.fullModuleWidth = 1000,
                                                 .fullModuleLength = 1000,
                                                 .halfModuleWidth = 600,
                                                 .halfModuleLength = 1000,
                                                 .kdvRate = 18,
                                                 .usdRate = 41.237,
                                                 .eurRate = 47.5}));
    run(settings.setDisplayCurrency(QStringLiteral("EUR")));
    // The snapshot copies the settings as saved above; its display rates are rounded to two
    // decimals, so 41.237 reads as 41.24.
    const TankPricingSettings snapshot = TankPricingSettings::fromSettings(settings);
    EXPECT_DOUBLE_EQ(snapshot.kdvRate, 18);
    EXPECT_DOUBLE_EQ(snapshot.displayUsdRate(), 41.24);
    EXPECT_DOUBLE_EQ(snapshot.displayEurRate(), 47.5);
    EXPECT_EQ(snapshot.displayCurrency, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(snapshot.moduleSizes.halfModuleWidth, 600);

    TankPricingInput input;
    // The half module makes the result depend on the half size saved above as well as on the full
    // one.
    input.tank = TankParametersModel({.aFull = 3, .bFull = 2, .hFull = 2, .bHalf = 1});
    input.settings = snapshot;
    // The calculator reads module sizes and the euro rate from the live settings, while billFor()
    // uses the snapshot. They can be compared because nothing is saved in between.
    const BomCalculatorService calculator(input.tank, settings.thicknessRules(), settings.priceParams());
    const TankPricingBill bill = TankPricing::billFor(input);
    // The calculator is given the rounded dollar rate, since the snapshot prices its bill with
    // 41.24 and not 41.237.
    EXPECT_DOUBLE_EQ(bill.totalCostTl, calculator.totalCostTl(41.24));
    EXPECT_DOUBLE_EQ(bill.volumeM3, calculator.volumeM3());
    EXPECT_DOUBLE_EQ(TankPricing::totalCostTl(input), bill.totalCostTl);
}
