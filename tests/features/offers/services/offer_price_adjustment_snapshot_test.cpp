/*
 * Checks how the price adjustments typed into the configurator are frozen into an offer as one
 * discount and one margin, each holding an amount with VAT or a percent. A manual price takes
 * precedence and is turned into a percent of the base price; without one, a typed amount beats a
 * typed percent. Amounts are converted from the display currency into the offer currency through
 * TL, while percents are carried over unchanged. The tests begin with the same inputs and change
 * just the fields they are about.
 */
#include "features/offers/services/offer_price_adjustment_snapshot.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using Capture = OfferPriceAdjustmentSnapshot::Capture;
using Inputs = OfferPriceAdjustmentSnapshot::Inputs;

namespace {

// VAT 20 %, USD 40 and EUR 50 TL, a list price of 100 000 TL, nothing typed yet.
Inputs snapshotInputs(const QString &displayCurrency = QStringLiteral("TL"))
{
    Inputs inputs;
    inputs.displayCurrency = displayCurrency;
    inputs.displayUsdRate = 40;
    inputs.displayEurRate = 50;
    inputs.kdvRate = 20;
    inputs.listPriceTl = 100000;
    inputs.shippingCostTl = 10000;
    inputs.assemblyCostTl = 5000;
    return inputs;
}

// The tolerance allows for the floating-point error of dividing by rates and VAT. The context
// names the case, since a failure is reported at these lines and not at the caller.
void expectSnapshotCapture(const Capture &actual, const Capture &expected, const char *context)
{
    EXPECT_NEAR(actual.amountInclVat, expected.amountInclVat, 1e-9) << context;
    EXPECT_NEAR(actual.percent, expected.percent, 1e-9) << context;
}

// The base price with VAT is 100 000 × 1.2 = 120 000 TL. A manual price below it becomes a
// discount and one above it a margin, so at most one of the two captures is filled, and neither
// when the prices are equal.
TEST(OfferPriceAdjustmentSnapshotTest, AManualPriceBecomesOnlyADiscountOrAMarginPercentAgainstTheBasePriceWithVat)
{
    struct Case {
        const char *name;
        Inputs inputs;
        Capture discount;
        Capture margin;
    };
    Inputs below = snapshotInputs();
    // (120 000 - 90 000) / 120 000 = 25 %. The typed amount of 500 and the margin of 7 % below are
    // there to show that a manual price overrides both.
    below.manualPriceInclVat = 90000;
    below.discountAmountInclVat = 500;
    below.additionalMarginPercent = 7;
    Inputs above = snapshotInputs();
    // (150 000 - 120 000) / 120 000 = 25 %, this time as a margin.
    above.manualPriceInclVat = 150000;
    Inputs equal = snapshotInputs();
    equal.manualPriceInclVat = 120000;
    // (100 000 - 10 000 - 5 000) × 1.1 × 1.2 = 112 200 with VAT.
    Inputs withExclusions = snapshotInputs();
    withExclusions.isShippingExcluded = true;
    withExclusions.isAssemblyExcluded = true;
    withExclusions.paymentTypeAdjustmentPercent = 10;
    // Half of 112 200, so the discount is 50 %. Without the exclusions and the payment adjustment
    // the base would be 120 000 and the result 53.25 %.
    withExclusions.manualPriceInclVat = 56100;
    // 100 000 TL is 2 500 USD, 3 000 with VAT.
    Inputs inUsd = snapshotInputs(QStringLiteral("USD"));
    // The manual price is in the display currency: (3 000 - 2 400) / 3 000 = 20 %, although the
    // offer itself is captured in TL.
    inUsd.manualPriceInclVat = 2400;
    Inputs noBase = snapshotInputs();
    // With no base price there is nothing to divide by, so both captures stay zero instead of
    // becoming infinite.
    noBase.listPriceTl = 0;
    noBase.manualPriceInclVat = 1000;

    const Case cases[] = {
        {"below the base price", below, {0, 25}, {0, 0}},
        {"above the base price", above, {0, 0}, {0, 25}},
        {"equal to the base price", equal, {0, 0}, {0, 0}},
        {"exclusions and payment adjustment", withExclusions, {0, 50}, {0, 0}},
        {"in the display currency", inUsd, {0, 20}, {0, 0}},
        {"no base price", noBase, {0, 0}, {0, 0}},
    };
    for (const Case &c : cases) {
        expectSnapshotCapture(OfferPriceAdjustmentSnapshot::captureDiscount(c.inputs, QStringLiteral("TL")), c.discount, c.name);
        expectSnapshotCapture(OfferPriceAdjustmentSnapshot::captureMargin(c.inputs, QStringLiteral("TL")), c.margin, c.name);
    }
}

TEST(OfferPriceAdjustmentSnapshotTest, AnAmountWinsOverAPercentAndIsConvertedIntoTheOfferCurrency)
{
    Inputs euro = snapshotInputs(QStringLiteral("EUR"));
    euro.discountAmountInclVat = 100;
    euro.discountPercent = 5;
    euro.additionalAmountInclVat = 40;
    euro.additionalMarginPercent = 3;
    // 100 EUR with VAT at 50 TL is 125 USD at 40 TL: VAT cancels out.
    expectSnapshotCapture(OfferPriceAdjustmentSnapshot::captureDiscount(euro, QStringLiteral("USD")), {125, 0}, "EUR to USD");
    // 40 EUR × 50 / 40 = 50 USD; the margin of 3 % is dropped because an amount is present.
    expectSnapshotCapture(OfferPriceAdjustmentSnapshot::captureMargin(euro, QStringLiteral("USD")), {50, 0}, "EUR to USD");
    expectSnapshotCapture(OfferPriceAdjustmentSnapshot::captureDiscount(euro, QStringLiteral("EUR")), {100, 0}, "same currency");
    expectSnapshotCapture(OfferPriceAdjustmentSnapshot::captureDiscount(euro, QStringLiteral("TL")), {5000, 0}, "EUR to TL");

    Inputs percents = snapshotInputs();
    percents.discountPercent = 5;
    percents.additionalMarginPercent = 3;
    // A percent means the same in any currency, so 5 and 3 pass through unchanged even though the
    // offer is in USD and the display in TL.
    expectSnapshotCapture(OfferPriceAdjustmentSnapshot::captureDiscount(percents, QStringLiteral("USD")), {0, 5}, "percent only");
    expectSnapshotCapture(OfferPriceAdjustmentSnapshot::captureMargin(percents, QStringLiteral("USD")), {0, 3}, "percent only");
}

TEST(OfferPriceAdjustmentSnapshotTest, ConversionsUseRatesRoundedToTwoDecimalsAndNeverGiveAnInfiniteAmount)
{
    Inputs inputs = snapshotInputs();
    inputs.displayUsdRate = 46.456;
    // The rate is rounded before it is used: 46.456 becomes 46.46, which is why 4646 TL below is
    // exactly 100 USD.
    EXPECT_DOUBLE_EQ(*OfferPriceAdjustmentSnapshot::rateOf(inputs, QStringLiteral("USD")), 46.46);
    // TL is the currency the rates are expressed in, so it has no rate of its own, and an unknown
    // currency has none either. Check the optional before reading it.
    EXPECT_FALSE(OfferPriceAdjustmentSnapshot::rateOf(inputs, QStringLiteral("TL")).has_value());
    EXPECT_FALSE(OfferPriceAdjustmentSnapshot::rateOf(inputs, QStringLiteral("GBP")).has_value());
    EXPECT_NEAR(OfferPriceAdjustmentSnapshot::convertInclVatAmount(inputs, QStringLiteral("TL"), QStringLiteral("USD"), 4646), 100, 1e-9);
    EXPECT_NEAR(OfferPriceAdjustmentSnapshot::convertInclVatAmount(inputs, QStringLiteral("USD"), QStringLiteral("TL"), 100), 4646, 1e-9);
    // With equal currencies the amount comes back untouched, with no rounding and no trip through
    // the rate, hence the exact comparison.
    EXPECT_EQ(OfferPriceAdjustmentSnapshot::convertInclVatAmount(inputs, QStringLiteral("USD"), QStringLiteral("USD"), 123.4), 123.4);
    EXPECT_EQ(OfferPriceAdjustmentSnapshot::convertInclVatAmount(inputs, QStringLiteral("USD"), QStringLiteral("TL"), 0), 0);

    Inputs noRate = snapshotInputs();
    noRate.displayUsdRate = 0;
    noRate.discountAmountInclVat = 100;
    // A rate of zero would mean dividing by zero, so the conversion gives 0. The typed discount of
    // 100 is then lost from the capture below, and no percent takes its place.
    EXPECT_EQ(OfferPriceAdjustmentSnapshot::convertInclVatAmount(noRate, QStringLiteral("TL"), QStringLiteral("USD"), 100), 0);
    expectSnapshotCapture(OfferPriceAdjustmentSnapshot::captureDiscount(noRate, QStringLiteral("USD")), {0, 0}, "no USD rate");
}

} // namespace
