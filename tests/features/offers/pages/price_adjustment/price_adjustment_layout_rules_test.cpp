/*
 * Checks the layout arithmetic of the price adjustment page through static rules that take plain
 * numbers, so no window or QML engine is needed. The table rows sit on both sides of a threshold,
 * and a failing row prints its name or its inputs. The tests share no state and can run in any
 * order.
 */
#include "features/offers/pages/price_adjustment/price_adjustment_layout_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quorvalin {
namespace {

using Rules = PriceAdjustmentLayoutRules;

struct LayoutCase {
    std::string name;
    double available;
    double windowWidth;
    double windowHeight;
    int layout;
};

// Narrowness wins over orientation: 560 in a 560 x 390 window is Narrow, although that window lies
// sideways with a short side under 600. From 641 on, these rows give PhoneLandscape for a sideways
// window with a short side below 600, and Wide otherwise.
TEST(PriceAdjustmentLayoutRules, WidthAndPhoneOrientationChooseTheLayout)
{
    const std::vector<LayoutCase> cases{
        {"640 is still narrow", 640, 640, 900, Rules::Narrow},
        {"641 is wide on a tall window", 641, 641, 900, Rules::Wide},
        {"a phone portrait", 390, 390, 844, Rules::Narrow},
        {"a phone held sideways", 844, 844, 390, Rules::PhoneLandscape},
        {"sideways but narrow", 560, 560, 390, Rules::Narrow},
        {"a short side of 600 is no phone", 1000, 1000, 600, Rules::Wide},
        {"a short side of 599 is", 1000, 1000, 599, Rules::PhoneLandscape},
        {"square window", 700, 700, 700, Rules::Wide},
        {"a desktop window", 1280, 1280, 800, Rules::Wide},
        // The page's width decides the family, the window whether it is a phone.
        {"a narrow pane of a wide window", 600, 1280, 800, Rules::Narrow},
        {"a wide pane of a sideways phone", 700, 844, 390, Rules::PhoneLandscape},
    };
    for (const LayoutCase &c : cases)
        EXPECT_EQ(Rules::layoutFor(c.available, c.windowWidth, c.windowHeight), c.layout) << c.name;
}

TEST(PriceAdjustmentLayoutRules, OnlyTheWideLayoutLeavesTheShareButtonOut)
{
    EXPECT_TRUE(Rules::allowsSharing(Rules::Narrow));
    EXPECT_TRUE(Rules::allowsSharing(Rules::PhoneLandscape));
    EXPECT_FALSE(Rules::allowsSharing(Rules::Wide));
}

TEST(PriceAdjustmentLayoutRules, MeasurementsReplaceTheKeptHeightFromHalfAPixelOn)
{
    struct Case {
        double kept;
        double measured;
        bool replaces;
    };
    // The difference counts in both directions and 0.5 itself is enough: 175.5 replaces 176,
    // 175.51 does not. A measured 0 still replaces 56, while NaN and infinity leave the kept
    // height alone.
    const std::vector<Case> cases{
        {176, 176, false},   {176, 176.49, false}, {176, 176.5, true}, {176, 175.5, true},
        {176, 175.51, false}, {56, 104, true},      {56, 0, true},
        {176, std::numeric_limits<double>::quiet_NaN(), false},
        {176, std::numeric_limits<double>::infinity(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Rules::replacesMeasuredHeight(c.kept, c.measured), c.replaces) << c.kept << " -> " << c.measured;
}

TEST(PriceAdjustmentLayoutRules, TopInsetAndTitleBand)
{
    // With the flag set the result is 12, not the 47 passed in. Without it the inset comes
    // through, and NaN becomes 0.
    EXPECT_DOUBLE_EQ(Rules::headerTopInset(true, 47), 12);
    EXPECT_DOUBLE_EQ(Rules::headerTopInset(false, 47), 47);
    EXPECT_DOUBLE_EQ(Rules::headerTopInset(false, 0), 0);
    EXPECT_DOUBLE_EQ(Rules::headerTopInset(false, std::numeric_limits<double>::quiet_NaN()), 0);
    // Before the first measurement the title band is one bar below the inset.
    EXPECT_DOUBLE_EQ(Rules::titleBandTotalHeight(Rules::kDefaultTitleBandHeight, 47), 103);
    // The sum is 56 + 0 here and 56 + 47 = 103 above; the larger of sum and measured band is the
    // result.
    EXPECT_DOUBLE_EQ(Rules::titleBandTotalHeight(Rules::kDefaultTitleBandHeight, 0), 56);
    // A taller measured band (a larger text) wins.
    EXPECT_DOUBLE_EQ(Rules::titleBandTotalHeight(120, 47), 120);
}

} // namespace
} // namespace quorvalin
