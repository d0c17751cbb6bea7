/*
 * Checks the geometry of a header that shrinks from a full price card to a compact bar as the page
 * scrolls. The functions are static and take plain numbers: extents come from inset, title band,
 * card and bar, the scroll offset moves the height between them, and the collapse progress drives
 * the opacities and input of the two layers. The last test covers how the layers fit into whatever
 * band is left.
 */
#include "features/offers/pages/price_adjustment/price_sticky_header_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quorvalin {
namespace {

using Geometry = PriceStickyHeaderGeometry;

// A phone at rest: inset 47, title band 56 (H = 103), price card 176, bar 76.
constexpr double kInset = 47;
constexpr double kBand = 56;
constexpr double kCard = 176;
constexpr double kBar = 76;

// The smallest height is inset + title band x visibility + bar + 16; the largest puts card + 8 in
// place of bar + 16 when that is more. With the chrome shown this is 195 and 287. A card of 60
// gives only 68 against 92, so both extents are 195 and nothing collapses.
TEST(PriceStickyHeaderGeometry, ExtentsFollowTheCardTheBarAndTheChrome)
{
    struct Case {
        std::string name;
        double visibility;
        double card;
        double bar;
        double min;
        double max;
    };
    const std::vector<Case> cases{
        {"chrome shown", 1, kCard, kBar, 47 + 56 + 76 + 16, 47 + 56 + 184},
        {"chrome hidden drops the title band", 0, kCard, kBar, 47 + 76 + 16, 47 + 184},
        {"chrome half shown", 0.5, kCard, kBar, 47 + 28 + 92, 47 + 28 + 184},
        // A card shorter than the bar: the bar's band is both extents.
        {"card shorter than the bar", 1, 60, kBar, 47 + 56 + 92, 47 + 56 + 92},
        {"a larger text scale", 1, kCard, 95, 47 + 56 + 111, 47 + 56 + 184},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(Geometry::minExtent(kInset, kBand, c.visibility, c.bar), c.min) << c.name;
        EXPECT_DOUBLE_EQ(Geometry::maxExtent(kInset, kBand, c.visibility, c.card, c.bar), c.max) << c.name;
    }
    EXPECT_DOUBLE_EQ(Geometry::compactBarHeight(1), 76);
    EXPECT_DOUBLE_EQ(Geometry::compactBarHeight(1.25), 95);
    // A scale of 0 gives the plain 76, not a bar without height.
    EXPECT_DOUBLE_EQ(Geometry::compactBarHeight(0), 76);
}

// The height is max minus the offset, held between the extents: 287 - 40 = 247, and 287 - 92 = 195
// is the floor. A negative offset, as when pulling past the top, does not stretch the header.
TEST(PriceStickyHeaderGeometry, ScrollingShrinksTheHeaderDownToItsSmallestHeight)
{
    const double min = Geometry::minExtent(kInset, kBand, 1, kBar);
    const double max = Geometry::maxExtent(kInset, kBand, 1, kCard, kBar);
    EXPECT_DOUBLE_EQ(Geometry::extentAt(0, min, max), max);
    EXPECT_DOUBLE_EQ(Geometry::extentAt(-30, min, max), max);
    EXPECT_DOUBLE_EQ(Geometry::extentAt(40, min, max), max - 40);
    EXPECT_DOUBLE_EQ(Geometry::extentAt(92, min, max), min);
    EXPECT_DOUBLE_EQ(Geometry::extentAt(500, min, max), min);
}

TEST(PriceStickyHeaderGeometry, ProgressOpacitiesAndInputAlongTheCollapse)
{
    // Pc + 8 - (Cb + 16) = 92 px of scrolling collapse the band.
    struct Case {
        double shrink;
        double progress;
        double cardOpacity;
        double barOpacity;
        bool cardInput;
        bool barInput;
    };
    // Progress is shrink / 92 held to 0..1, the card's opacity is 1 - 1.35 x progress, and the
    // bar's is (progress - 0.35) / 0.65, neither below 0. For 55.2 that is 0.6, 0.19 and about
    // 0.385. Both layers take input at 0.455, 0.5 and 0.545, and in each row at least one does, so
    // no row leaves the header dead to touch.
    const std::vector<Case> cases{
        {0, 0, 1, 0, true, false},
        {32.2, 0.35, 1 - 1.35 * 0.35, 0, true, false},
        {41.86, 0.455, 1 - 1.35 * 0.455, 0.105 / 0.65, true, true},
        {46, 0.5, 0.325, 0.15 / 0.65, true, true},
        {50.14, 0.545, 1 - 1.35 * 0.545, 0.195 / 0.65, true, true},
        {55.2, 0.6, 0.19, 0.25 / 0.65, false, true},
        {39.56, 0.43, 1 - 1.35 * 0.43, 0.08 / 0.65, true, false},
        {92, 1, 0, 1, false, true},
        {400, 1, 0, 1, false, true},
        {-10, 0, 1, 0, true, false},
    };
    for (const Case &c : cases) {
        const double p = Geometry::collapseProgress(c.shrink, kCard, kBar);
        // The quotients are not exact in binary, hence a tolerance here instead of an exact
        // comparison.
        EXPECT_NEAR(p, c.progress, 1e-9) << c.shrink;
        EXPECT_NEAR(Geometry::fullCardOpacity(p), c.cardOpacity, 1e-9) << c.shrink;
        EXPECT_NEAR(Geometry::compactBarOpacity(p), c.barOpacity, 1e-9) << c.shrink;
        EXPECT_EQ(Geometry::fullCardTakesInput(p), c.cardInput) << c.shrink;
        EXPECT_EQ(Geometry::compactBarTakesInput(p), c.barInput) << c.shrink;
    }
    // The full card is gone just before three quarters of the way.
    EXPECT_GT(Geometry::fullCardOpacity(0.74), 0);
    EXPECT_DOUBLE_EQ(Geometry::fullCardOpacity(0.75), 0);
}

TEST(PriceStickyHeaderGeometry, ACardNoTallerThanTheBarCollapsesOverOnePixel)
{
    // The range is at least 1: no division by zero, the bar takes over at once.
    EXPECT_DOUBLE_EQ(Geometry::collapseProgress(0, 60, kBar), 0);
    EXPECT_DOUBLE_EQ(Geometry::collapseProgress(0.5, 60, kBar), 0.5);
    EXPECT_DOUBLE_EQ(Geometry::collapseProgress(3, 60, kBar), 1);
    EXPECT_DOUBLE_EQ(Geometry::collapseProgress(std::numeric_limits<double>::quiet_NaN(), kCard, kBar), 0);
}

TEST(PriceStickyHeaderGeometry, BandLayersAndTitleClip)
{
    struct Case {
        double band;
        double cardHeight;
        double barTop;
        double barHeight;
    };
    // The card gets the band less 8, never below 0. The bar sits 8 down and is cut to what
    // remains, 50 - 8 = 42; in a band of 8 or less it moves to the top and fills it. In each row
    // the bar ends inside the band.
    const std::vector<Case> cases{
        {184, 176, 8, 76}, {92, 84, 8, 76}, {50, 42, 8, 42}, {8, 0, 0, 8}, {5, 0, 0, 5}, {0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(Geometry::fullCardHeightInBand(c.band), c.cardHeight) << c.band;
        EXPECT_DOUBLE_EQ(Geometry::compactBarTopInBand(c.band), c.barTop) << c.band;
        EXPECT_DOUBLE_EQ(Geometry::compactBarHeightInBand(c.band, kBar), c.barHeight) << c.band;
    }
    // The title band shows titleBand × v, never more than the header leaves under the inset.
    EXPECT_DOUBLE_EQ(Geometry::titleBandShownHeight(287, kInset, kBand, 1), 56);
    EXPECT_DOUBLE_EQ(Geometry::titleBandShownHeight(287, kInset, kBand, 0.25), 14);
    // The inset is served first: 70 - 47 leaves 23 of the 56, and a header of 30 leaves nothing
    // rather than a negative height.
    EXPECT_DOUBLE_EQ(Geometry::titleBandShownHeight(70, kInset, kBand, 1), 23);
    EXPECT_DOUBLE_EQ(Geometry::titleBandShownHeight(30, kInset, kBand, 1), 0);

    // Only a finite height above 0 is drawn, so infinity and NaN are refused along with 0 and
    // negative heights.
    EXPECT_TRUE(Geometry::drawsHeader(1));
    EXPECT_FALSE(Geometry::drawsHeader(0));
    EXPECT_FALSE(Geometry::drawsHeader(-4));
    EXPECT_FALSE(Geometry::drawsHeader(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(Geometry::drawsHeader(std::numeric_limits<double>::quiet_NaN()));
}

} // namespace
} // namespace quorvalin
