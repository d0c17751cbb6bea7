/*
 * Checks the figures behind the price adjustment page: limits, validity of typed texts, warnings,
 * error texts and the preview price. A state holds the pricing input with the working adjustments,
 * the bill, and the raw texts beside them. The texts can differ from the working values, because
 * the field rule caps what was typed; validity and warnings follow the text, the preview follows
 * the working value. Staff are held to a discount tier and to the cost, whereas managers may go
 * below both and are only warned. Figures come in pairs without and with VAT, and amounts in a
 * foreign currency pass through its rate.
 */
#include "features/offers/utils/price_adjustment_pricing.h"

#include "core/utils/translation_language.h"
#include "features/calculator/services/tank_pricing.h"
#include "features/calculator/services/tank_pricing_example.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

constexpr double kCent = 0.005;

// The page's worked example: VAT 20 %, "TL", a bill of 100 000 TL, margin 25 %, maximum staff
// discount 20 %, shipping 5 000 TL, assembly the volume × 10 (93.3 TL), payment 0 %.
PriceAdjustmentPricingState workedState(TankPriceAdjustments::Fields adjustments = {}, bool isManager = false,
                                        const QString &currency = QStringLiteral("TL"))
{
    PriceAdjustmentPricingState state;
    state.pricing = examplePricingInput(adjustments, isManager);
    state.pricing.settings.displayCurrency = currency;
    // Shipping is fixed at a round 5 000 TL so that excluding it moves the cost from 100 000 to 95
    // 000 and the price from 125 000 to 120 000.
    state.pricing.settings.priceParams = state.pricing.settings.priceParams.withParameter(
        defaultBomPriceParameter(QStringLiteral("transport_base")).copyWith(5000, PriceCurrency::Tl));
    state.bill = std::make_shared<const TankPricingBill>(examplePricingBill());
    // This language governs how typed numbers are read and how figures are written. The wording of
    // the messages follows the global translation language set in the fixture.
    state.numberLanguage = QStringLiteral("en");
    return state;
}

// The translation language is global state, so it is set before each test and cleared afterwards.
// Otherwise the expected English messages would depend on which tests ran earlier.
class PriceAdjustmentPricingTest : public ::testing::Test {
protected:
    void SetUp() override { TranslationLanguage::set(QStringLiteral("en")); }
    void TearDown() override { TranslationLanguage::set(QString()); }
};

} // namespace

TEST_F(PriceAdjustmentPricingTest, theFirstWorkedExampleCapsAStaffDiscountAmountAtTheTierLimit)
{
    const PriceAdjustmentPricingState untouched = workedState();
    EXPECT_DOUBLE_EQ(PriceAdjustmentPricing::catalogBasePriceTl(untouched), 125000);
    EXPECT_DOUBLE_EQ(PriceAdjustmentPricing::adjustedBasePriceTl(untouched), 125000);
    EXPECT_DOUBLE_EQ(PriceAdjustmentPricing::baseInclVat(untouched), 150000);
    // The staff tier gives 125 000 × 0.8 = 100 000, which is also the cost; with 20 % VAT that is
    // 120 000. The largest discount is the rest of the price, 150 000 − 120 000 = 30 000.
    EXPECT_NEAR(PriceAdjustmentPricing::minAllowedInclVat(untouched), 120000, 1e-6);
    EXPECT_NEAR(PriceAdjustmentPricing::discountAmountCap(untouched), 30000, 1e-6);

    // What the field rule leaves after 40 000 was typed: the text stays, the amount is capped.
    PriceAdjustmentPricingState state = workedState({.discountAmountInclVat = 30000});
    state.discountAmountText = QStringLiteral("40,000");
    const PriceAdjustmentFigures figures = PriceAdjustmentPricing::figures(state);
    // The tier binds here: the maximum is 20 itself, not 1 − L / G.
    EXPECT_EQ(figures.discount.maxPercent, 20);
    EXPECT_NEAR(figures.discount.maxAmountInclVat, 30000, 1e-6);
    // The error comes from the typed 40,000 and not from the working 30 000, which is exactly at
    // the limit and would pass.
    EXPECT_TRUE(figures.discount.exceedsMax);
    EXPECT_TRUE(figures.discount.hasError);
    EXPECT_FALSE(figures.isDiscountAmountValid);
    EXPECT_FALSE(figures.isAllValid());
    EXPECT_EQ(figures.discountErrorText, QStringLiteral("Max: 30,000 TL"));
    // The preview uses the capped amount: 125 000 − 30 000 / 1.2 = 100 000.
    EXPECT_NEAR(figures.preview.exclVat, 100000, 1e-6);
    EXPECT_NEAR(figures.preview.inclVat, 120000, 1e-6);
    EXPECT_NEAR(figures.preview.finalPriceTl, 100000, 1e-6);
    // A price equal to the cost is not below it.
    EXPECT_FALSE(figures.view.isBelowCost);
    EXPECT_EQ(figures.manualMinLabel, QStringLiteral("Minimum allowed (maximum 20% discount): 120,000 TL"));
}

TEST_F(PriceAdjustmentPricingTest, theSecondWorkedExampleChecksStaffManualPricesWithShippingExcluded)
{
    struct ManualCase {
        const char *text;
        double limitedPrice;
        bool valid;
        double exclVat;
    };
    // The limited price is what the field rule stores: 110,000 is raised to the minimum of 115
    // 200, and 120,000 is kept as typed.
    for (const ManualCase &c : {ManualCase{"110,000", 115200, false, 120000}, ManualCase{"120,000", 120000, true, 100000}}) {
        SCOPED_TRACE(c.text);
        PriceAdjustmentPricingState state = workedState({.manualPriceInclVat = c.limitedPrice, .isShippingExcluded = true});
        state.manualPriceText = QString::fromLatin1(c.text);
        // The optional is read without a check, which holds because both texts are well-formed
        // English numbers.
        state.manualPriceEntry = *PriceAdjustmentPricing::parseAmount(state, state.manualPriceText);
        // Shipping is taken off at face value and not with the margin on it: 125 000 − 5 000 = 120
        // 000, and the cost falls to 95 000. The tier limit of 96 000 now lies above the cost and
        // decides, so the minimum is 96 000 × 1.2 = 115 200.
        EXPECT_DOUBLE_EQ(PriceAdjustmentPricing::catalogBasePriceTl(state), 120000);
        EXPECT_DOUBLE_EQ(PriceAdjustmentPricing::previewCostTl(state), 95000);
        EXPECT_NEAR(PriceAdjustmentPricing::minAllowedInclVat(state), 115200, 1e-6);
        const PriceAdjustmentFigures figures = PriceAdjustmentPricing::figures(state);
        EXPECT_EQ(figures.isManualPriceValid, c.valid);
        EXPECT_EQ(figures.isAllValid(), c.valid);
        EXPECT_EQ(figures.manual.isBelowMin, !c.valid);
        EXPECT_EQ(figures.manual.hasError, !c.valid);
        EXPECT_EQ(figures.manualErrorText, c.valid ? QString() : QStringLiteral("Minimum: 115,200 TL"));
        // An invalid manual price is not priced: the preview shows the price without it.
        EXPECT_NEAR(figures.preview.exclVat, c.exclVat, 1e-6);
        EXPECT_NEAR(figures.preview.finalPriceTl, c.exclVat, 1e-6);
    }
}

TEST_F(PriceAdjustmentPricingTest, aManagerMayTypeAnyPriceAndSeesTheBelowCostWarningAtOnce)
{
    // With VAT removed the price is 60 000 / 1.2 = 50 000, half the cost of 100 000.
    PriceAdjustmentPricingState state = workedState({.manualPriceInclVat = 60000}, true);
    state.manualPriceText = QStringLiteral("60,000");
    state.manualPriceEntry = 60000;
    const PriceAdjustmentFigures figures = PriceAdjustmentPricing::figures(state);
    EXPECT_TRUE(figures.isManualPriceValid);
    EXPECT_TRUE(figures.isAllValid());
    EXPECT_TRUE(figures.view.isBelowCost);
    // For a manager the field is marked as an error while the price remains valid, and no error
    // text is given. The mark is a warning and must not block the form.
    EXPECT_TRUE(figures.manual.hasError);
    EXPECT_FALSE(figures.manual.isBelowMin);
    EXPECT_EQ(figures.manualErrorText, QString());
    // A manager's minimum is the cost; the maximum discount fraction is computed the same way.
    EXPECT_NEAR(figures.manual.minAllowedInclVat, 120000, 1e-6);
    EXPECT_NEAR(figures.manual.maxDiscountFraction, 0.2, 1e-12);
    // The percent limit and the amount cap are open for a manager: 100 % and the full 150 000. The
    // fraction of 0.2 above is still worked out from the cost, as 1 − 120 000 / 150 000.
    EXPECT_EQ(figures.discount.maxPercent, 100);
    EXPECT_NEAR(figures.preview.finalPriceTl, 50000, 1e-6);
    EXPECT_NEAR(PriceAdjustmentPricing::discountAmountCap(state), 150000, 1e-6);
    EXPECT_EQ(PriceAdjustmentPricing::manualPriceLowerBound(state), 0);

    // The same typed price from staff is below the minimum and never below cost in the preview.
    PriceAdjustmentPricingState staff = workedState({.manualPriceInclVat = 120000});
    staff.manualPriceText = QStringLiteral("60,000");
    staff.manualPriceEntry = 60000;
    const PriceAdjustmentFigures staffFigures = PriceAdjustmentPricing::figures(staff);
    EXPECT_FALSE(staffFigures.view.isBelowCost);
    EXPECT_TRUE(staffFigures.manual.isBelowMin);
    EXPECT_FALSE(staffFigures.isAllValid());
}

TEST_F(PriceAdjustmentPricingTest, belowCostFollowsWhatWasTypedBeforeTheFieldRuleCappedIt)
{
    // A manager's discount amount of 100 000 incl. VAT takes the price below the cost.
    PriceAdjustmentPricingState state = workedState({.discountAmountInclVat = 100000}, true);
    state.discountAmountText = QStringLiteral("100,000");
    PriceAdjustmentFigures figures = PriceAdjustmentPricing::figures(state);
    // The price becomes 125 000 − 100 000 / 1.2, about 41 667, which is under the cost. The amount
    // is still below the manager's cap of 150 000, so it is marked and yet valid.
    EXPECT_TRUE(figures.view.isBelowCost);
    EXPECT_TRUE(figures.discount.hasError);
    EXPECT_FALSE(figures.discount.exceedsMax);
    EXPECT_TRUE(figures.isDiscountAmountValid);
    EXPECT_NEAR(PriceAdjustmentPricing::previewExclVatForDiscountAmount(state, 100000), 125000 - 100000 / 1.2, 1e-6);

    // The working amount is small, the typed one is not: the typed one decides.
    state = workedState({.discountAmountInclVat = 10}, true);
    state.discountAmountText = QStringLiteral("100,000");
    EXPECT_TRUE(PriceAdjustmentPricing::buildViewData(state).isBelowCost);
}

TEST_F(PriceAdjustmentPricingTest, whereTheCostBindsFirstTheMaximumPercentIsTheRatioOfTheLimits)
{
    // Payment −10 %: B = 112 500, its 20 % floor 90 000 is below the cost 100 000.
    const PriceAdjustmentPricingState state = workedState({.paymentTypeAdjustmentPercent = -10});
    const PriceAdjustmentFigures figures = PriceAdjustmentPricing::figures(state);
    // The payment change moves the price but not the cost, so the minimum stays at 100 000 × 1.2 =
    // 120 000. Against a price of 135 000 incl. VAT that leaves 15 000 of discount, about 11.11 %,
    // in place of the tier's 20 %.
    EXPECT_NEAR(figures.manual.minAllowedInclVat, 120000, 1e-6);
    EXPECT_NEAR(figures.discount.maxPercent, (1 - 120000.0 / 135000) * 100, 1e-9);
    EXPECT_NEAR(figures.discount.maxAmountInclVat, 15000, 1e-6);
    EXPECT_NEAR(figures.manual.maxDiscountFraction, 1 - 120000.0 / 135000, 1e-12);

    // A payment surcharge beyond the cost: the tier binds again.
    const PriceAdjustmentFigures surcharged = PriceAdjustmentPricing::figures(workedState({.paymentTypeAdjustmentPercent = 4}));
    EXPECT_EQ(surcharged.discount.maxPercent, 20);
}

TEST_F(PriceAdjustmentPricingTest, validationOfTheTypedTexts)
{
    struct TextCase {
        const char *name;
        QString discount;
        QString amount;
        QString manual;
        bool discountValid;
        bool amountValid;
        bool manualValid;
    };
    // A discount of 25,000 is under the cap of 30 000 and a manual price of 125,000 is over the
    // minimum of 120 000. A zero discount or extra amount is harmless, but a zero manual price is
    // a real price below the staff minimum.
    const std::vector<TextCase> cases = {
        {"empty texts are valid", {}, {}, {}, true, true, true},
        {"malformed texts are not", QStringLiteral("1.2.3"), QStringLiteral("abc"), QStringLiteral("12,34,5"), false, false, false},
        {"negative values are not", QStringLiteral("-5"), QStringLiteral("-1"), QStringLiteral("-130,000"), false, false, false},
        {"the German style is not English", QStringLiteral("1.250,50"), QStringLiteral("1.250,50"), QStringLiteral("130.000,00"), false, false, false},
        {"within the limits", QStringLiteral("25,000"), QStringLiteral("99,999"), QStringLiteral("125,000.00"), true, true, true},
        {"zero amounts", QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), true, true, false},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The working adjustments stay empty, so each verdict rests on the typed text alone.
        PriceAdjustmentPricingState state = workedState();
        state.discountAmountText = c.discount;
        state.additionalAmountText = c.amount;
        state.manualPriceText = c.manual;
        EXPECT_EQ(PriceAdjustmentPricing::isDiscountAmountValid(state), c.discountValid);
        EXPECT_EQ(PriceAdjustmentPricing::isAmountValid(state), c.amountValid);
        EXPECT_EQ(PriceAdjustmentPricing::isManualPriceValid(state), c.manualValid);
    }
}

TEST_F(PriceAdjustmentPricingTest, amountsTypedInAnotherCurrencyGoThroughItsRoundedRate)
{
    // USD at 46: G = 150 000 / 46 incl. VAT.
    PriceAdjustmentPricingState state = workedState({.additionalAmountInclVat = 120}, false, QStringLiteral("USD"));
    state.additionalAmountText = QStringLiteral("120");
    const PriceAdjustmentFigures figures = PriceAdjustmentPricing::figures(state);
    EXPECT_EQ(figures.view.currency, QStringLiteral("USD"));
    EXPECT_EQ(figures.view.currencySymbol, QStringLiteral("$"));
    EXPECT_NEAR(PriceAdjustmentPricing::baseInclVat(state), 150000.0 / 46, 1e-9);
    EXPECT_NEAR(figures.preview.finalPriceTl, 125000 + 100 * 46, 1e-6);
    EXPECT_NEAR(figures.preview.exclVat, (125000 + 100 * 46) / 46.0, 1e-9);
    EXPECT_NEAR(figures.preview.inclVat, (125000 + 100 * 46) / 46.0 * 1.2, 1e-9);
    EXPECT_EQ(PriceAdjustmentPricing::currencySymbol(QStringLiteral("EUR")), QStringLiteral("€"));
    // A code the function does not know falls back to the lira sign.
    EXPECT_EQ(PriceAdjustmentPricing::currencySymbol(QStringLiteral("GBP")), QStringLiteral("₺"));
}

TEST_F(PriceAdjustmentPricingTest, anUnavailableDisplayCurrencyDividesByNothingAndAllowsStaffNoPrice)
{
    PriceAdjustmentPricingState state = workedState({}, false, QStringLiteral("USD"));
    // A rate this small counts as no rate at all. Converting with it must give 0 and not an
    // infinite or undefined number.
    state.pricing.settings.usdRate = 0.001;
    state.manualPriceText = QStringLiteral("1,000");
    state.manualPriceEntry = 1000;
    const PriceAdjustmentFigures figures = PriceAdjustmentPricing::figures(state);
    // The finite check catches a division by zero in the amounts and also in the ratios, whose
    // divisor is the converted price and therefore zero as well.
    for (const double amount : {figures.preview.exclVat, figures.preview.inclVat, figures.discount.maxPercent,
                                figures.discount.maxAmountInclVat, figures.manual.maxDiscountFraction})
        EXPECT_TRUE(std::isfinite(amount));
    EXPECT_EQ(figures.preview.exclVat, 0);
    EXPECT_EQ(figures.discount.maxPercent, 0);
    // With a minimum of 0 a typed 1,000 would look acceptable, so staff have to be refused because
    // the currency is unavailable.
    EXPECT_FALSE(figures.isManualPriceValid);
    EXPECT_EQ(PriceAdjustmentPricing::discountAmountCap(state), 0);
    // No comparison with the cost is possible without a rate, so no warning is raised.
    EXPECT_FALSE(figures.view.isBelowCost);

    // A manager has no tier, so the same zeros are checked on that path separately.
    PriceAdjustmentPricingState manager = workedState({}, true, QStringLiteral("USD"));
    manager.pricing.settings.usdRate = 0.001;
    const PriceAdjustmentFigures managerFigures = PriceAdjustmentPricing::figures(manager);
    EXPECT_EQ(managerFigures.manual.minAllowedInclVat, 0);
    EXPECT_EQ(managerFigures.discount.maxAmountInclVat, 0);
}

TEST_F(PriceAdjustmentPricingTest, theManualComparisonNamesTheMarginOrDiscountAgainstTheListPrice)
{
    struct ComparisonCase {
        const char *typed;
        QString expected;
    };
    // The list price is 150 000 incl. VAT: 165,000 is 10 % above it and 127,500 is 15 % below. An
    // equal price and an empty field give no text.
    for (const ComparisonCase &c : {ComparisonCase{"165,000", QStringLiteral("10.00% additional margin added.")},
                                    ComparisonCase{"127,500", QStringLiteral("15.00% discount applied.")},
                                    ComparisonCase{"150,000", QString()},
                                    ComparisonCase{"", QString()}}) {
        SCOPED_TRACE(c.typed);
        PriceAdjustmentPricingState state = workedState({}, true);
        state.manualPriceText = QString::fromLatin1(c.typed);
        // Only the text was set, not the entry or the working price, so the comparison has to come
        // from what was typed.
        EXPECT_EQ(PriceAdjustmentPricing::figures(state).manual.comparisonText.value_or(QString()), c.expected);
    }
    PriceAdjustmentPricingState turkish = workedState({}, true);
    // In Turkish the dot groups thousands and the percent sign comes first. The words stay English
    // because they follow the translation language and not the number language.
    turkish.numberLanguage = QStringLiteral("tr");
    turkish.manualPriceText = QStringLiteral("165.000");
    EXPECT_EQ(PriceAdjustmentPricing::figures(turkish).manual.comparisonText, QStringLiteral("%10,00 additional margin added."));
}

TEST_F(PriceAdjustmentPricingTest, theStaffFloorsOfTheTwoBranches)
{
    // A discount percent received from the configurator is applied unchanged, floored at cost.
    const PriceAdjustmentPricingState deep = workedState({.discountPercent = 30});
    // A discount of 30 % would give 87 500, so staff are held at the cost of 100 000 while the
    // manager below gets the 87 500.
    EXPECT_NEAR(PriceAdjustmentPricing::calculatePreview(deep).finalPriceTl, 100000, 1e-6);
    // The floor works on a given price: 90 000 is raised to the cost for staff and returned
    // unchanged for a manager.
    EXPECT_NEAR(PriceAdjustmentPricing::applyStaffCostFloor(deep, 90000), 100000, 1e-6);
    const PriceAdjustmentPricingState deepManager = workedState({.discountPercent = 30}, true);
    EXPECT_NEAR(PriceAdjustmentPricing::calculatePreview(deepManager).finalPriceTl, 87500, 1e-6);
    EXPECT_NEAR(PriceAdjustmentPricing::applyStaffCostFloor(deepManager, 90000), 90000, 1e-6);
    // This floor is the higher of tier limit and cost. Without shipping that is 96 000 against 95
    // 000, so the tier decides; with payment at −10 % it is 90 000 against 100 000, so the cost
    // does.
    EXPECT_NEAR(PriceAdjustmentPricing::staffPreviewFloorTl(workedState({.isShippingExcluded = true})), 96000, 1e-6);
    EXPECT_NEAR(PriceAdjustmentPricing::staffPreviewFloorTl(workedState({.paymentTypeAdjustmentPercent = -10})), 100000, 1e-6);
}

TEST_F(PriceAdjustmentPricingTest, thePreviewIsTheEngineSellingPriceOfTheWorkingValues)
{
    // Without typed texts the preview is TankPricing's price of the same adjustments.
    struct GridCase {
        TankPriceAdjustments::Fields adjustments;
        bool isManager;
        const char *currency;
    };
    // Three currencies, both roles and both exclusion flags make 24 combinations, with four
    // adjustments each, 96 rows in all.
    std::vector<GridCase> grid;
    for (const char *currency : {"TL", "USD", "EUR"}) {
        for (const bool isManager : {false, true}) {
            for (const bool shipping : {false, true}) {
                for (const bool assembly : {false, true}) {
                    grid.push_back({{.discountPercent = 7.5, .isShippingExcluded = shipping, .isAssemblyExcluded = assembly}, isManager, currency});
                    grid.push_back({{.additionalMarginPercent = 12, .paymentTypeAdjustmentPercent = -5, .isShippingExcluded = shipping}, isManager, currency});
                    // In USD at 46 these 900 take 750 × 46 = 34 500 TL off a price of about 125
                    // 000, which would pass under the cost. The staff rows therefore compare the
                    // two calculations where a floor matters, and the TL rows where it does not.
                    grid.push_back({{.discountAmountInclVat = 900, .isAssemblyExcluded = assembly}, isManager, currency});
                    grid.push_back({{.additionalAmountInclVat = 450, .paymentTypeAdjustmentPercent = 3}, isManager, currency});
                }
            }
        }
    }
    for (const GridCase &c : grid) {
        const PriceAdjustmentPricingState state = workedState(c.adjustments, c.isManager, QString::fromLatin1(c.currency));
        // The engine prices the same input and bill directly, which makes it the reference. The
        // bill pointer must be set, as workedState does.
        const TankPricingResult engine = TankPricing::price(state.pricing, *state.bill);
        const PriceAdjustmentPreview preview = PriceAdjustmentPricing::calculatePreview(state);
        // The lira price has to match to within rounding of the last digits. The two display
        // figures have gone through the currency conversion and get a small absolute tolerance.
        EXPECT_DOUBLE_EQ(preview.finalPriceTl, engine.finalPriceTl) << c.currency << ' ' << c.isManager;
        EXPECT_NEAR(preview.exclVat, engine.displayPriceExclVat, 1e-9);
        EXPECT_NEAR(preview.inclVat, engine.displayPriceInclVat, 1e-9);
    }
}
