/*
 * Checks the plus and minus steps for discount and margin percents, the rule for offering discount
 * presets, and which price adjustments give way when one is set. A step is one percent and is cut
 * at the limits: zero at the bottom and, for discounts only, a maximum at the top. Each step
 * function has a can function that tells whether the step may be taken, and the two must agree at
 * the limits. The last test covers a separate rule that keeps the adjustments exclusive.
 */
#include "features/offers/utils/price_adjustment_percent_steps.h"

#include "features/offers/utils/price_adjustment_exclusivity.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorvalin;

TEST(PriceAdjustmentPercentStepsTest, discountStepsStayBetweenZeroAndTheMaximum)
{
    struct StepCase {
        double percent;
        double maxPercent;
        double plus;
        bool canPlus;
        double minus;
        bool canMinus;
    };
    // From 17 of 17.6 a full step would reach 18 and is cut to 17.6; from 0.4 a step down stops at
    // 0. The minus step is not given the maximum, so 30 goes to 29 and not straight to 20.
    const std::vector<StepCase> cases = {
        {0, 20, 1, true, 0, false},
        {17, 17.6, 17.6, true, 16, true},
        {17.6, 17.6, 17.6, false, 16.6, true},
        {0.4, 20, 1.4, true, 0, true},
        // A percent received above the maximum steps down to it and no further up.
        {30, 20, 20, false, 29, true},
    };
    for (const StepCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << " of " << c.maxPercent);
        EXPECT_DOUBLE_EQ(PriceAdjustmentPercentSteps::discountPlus(c.percent, c.maxPercent), c.plus);
        EXPECT_EQ(PriceAdjustmentPercentSteps::canDiscountPlus(c.percent, c.maxPercent), c.canPlus);
        EXPECT_DOUBLE_EQ(PriceAdjustmentPercentSteps::discountMinus(c.percent), c.minus);
        EXPECT_EQ(PriceAdjustmentPercentSteps::canDiscountMinus(c.percent), c.canMinus);
    }
}

TEST(PriceAdjustmentPercentStepsTest, presetsAreOfferedWhileTheSumStaysWithinTheMaximum)
{
    // The first two values are added and compared with the third: 15 + 10 = 25 is over 20, while
    // 15 + 5 = 20 still fits because the limit is inclusive. With a maximum of 0 a preset of 3 is
    // not offered.
    EXPECT_FALSE(PriceAdjustmentPercentSteps::isDiscountPresetOffered(15, 10, 20));
    EXPECT_TRUE(PriceAdjustmentPercentSteps::isDiscountPresetOffered(15, 5, 20));
    EXPECT_TRUE(PriceAdjustmentPercentSteps::isDiscountPresetOffered(0, 10, 10));
    EXPECT_FALSE(PriceAdjustmentPercentSteps::isDiscountPresetOffered(0, 3, 0));
}

TEST(PriceAdjustmentPercentStepsTest, marginStepsHaveNoUpperLimit)
{
    // No maximum is passed, so 150 simply becomes 151, while the step down is still cut at 0.
    EXPECT_DOUBLE_EQ(PriceAdjustmentPercentSteps::marginPlus(150), 151);
    EXPECT_DOUBLE_EQ(PriceAdjustmentPercentSteps::marginMinus(0.5), 0);
    EXPECT_DOUBLE_EQ(PriceAdjustmentPercentSteps::marginMinus(3), 2);
    EXPECT_FALSE(PriceAdjustmentPercentSteps::canMarginMinus(0));
    EXPECT_TRUE(PriceAdjustmentPercentSteps::canMarginMinus(0.5));
}

TEST(PriceAdjustmentExclusivityTest, eachAdjustmentClearsTheOthers)
{
    using Kind = PriceAdjustmentExclusivity::Kind;
    using Clears = PriceAdjustmentExclusivity::Clears;
    struct ActivationCase {
        const char *name;
        Kind kind;
        double value;
        Clears clears;
    };
    // The flags stand in the order manual price, discount percent, discount amount, extra margin,
    // extra amount, and a positive value clears all but its own. A zero or negative amount takes
    // no effect itself, so it leaves the other adjustments and removes just the manual price.
    const std::vector<ActivationCase> cases = {
        {"discount percent", Kind::DiscountPercent, 5, {true, false, true, true, true}},
        {"discount amount", Kind::DiscountAmount, 100, {true, true, false, true, true}},
        {"extra margin", Kind::AdditionalMargin, 2, {true, true, true, false, true}},
        {"extra amount", Kind::AdditionalAmount, 50, {true, true, true, true, false}},
        {"manual price", Kind::ManualPrice, 1000, {false, true, true, true, true}},
        {"a zero discount amount clears only the manual price", Kind::DiscountAmount, 0, {true, false, false, false, false}},
        {"a negative extra amount likewise", Kind::AdditionalAmount, -5, {true, false, false, false, false}},
        {"a zero manual price clears nothing", Kind::ManualPrice, 0, {}},
    };
    for (const ActivationCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PriceAdjustmentExclusivity::clearsOnActivation(c.kind, c.value), c.clears);
    }
}
