/*
 * Checks the arithmetic behind a glass bar laid along a window edge: how thick the bar is, how far
 * it slides for an animation value, what bottom inset goes with it, how an overlong scroll
 * position is corrected and which gradient numbers each edge has. The slide and the inset take an
 * extent as a plain number, so each step is tested apart from the others. Everything is called
 * statically with plain values, so no item, engine or window is needed.
 */
#include "common/widgets/app_glass_overlay_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace quorvalin {
namespace {

// The two extents are optional because 0 is a real thickness and has to differ from "nothing
// given". A windowHeight of 0 means that the height is not known, which lifts the upper bound.
struct GlassExtentCase {
    std::string name;
    AppGlassEdge::Edge edge;
    std::optional<double> measured;
    std::optional<double> explicitExtent;
    double topPadding;
    double bottomPadding;
    double windowHeight;
    double expected;
};

TEST(AppGlassOverlayGeometry, ExtentPrefersMeasuredThenExplicitThenFallbackClampedToTheWindow)
{
    // With no extent given, a row adds the padding of its own edge: 24 + 56 = 80 at the top, 30 +
    // 80 = 110 at the bottom. The paddings 24 and 30 differ so that taking the wrong one shows. A
    // measured or explicit extent is used as it is: 70 stays 70 although the top padding is 24.
    const GlassExtentCase cases[] = {
        {"top fallback is top padding + 56", AppGlassEdge::Top, std::nullopt, std::nullopt, 24, 30, 800, 80},
        {"bottom fallback is bottom padding + 80", AppGlassEdge::Bottom, std::nullopt, std::nullopt, 24, 30, 800, 110},
        {"leading falls back like bottom", AppGlassEdge::Leading, std::nullopt, std::nullopt, 24, 30, 800, 110},
        {"explicit beats fallback", AppGlassEdge::Top, std::nullopt, 70, 24, 0, 800, 70},
        {"measured beats explicit", AppGlassEdge::Top, 64, 70, 24, 0, 800, 64},
        {"measured 0 is a measurement", AppGlassEdge::Top, 0, 70, 24, 0, 800, 0},
        {"clamped to window height", AppGlassEdge::Top, 900, std::nullopt, 0, 0, 800, 800},
        {"negative clamped to 0", AppGlassEdge::Bottom, std::nullopt, -5, 0, 0, 800, 0},
        {"no upper bound without a window height", AppGlassEdge::Top, 900, std::nullopt, 0, 0, 0, 900},
    };
    for (const GlassExtentCase &c : cases) {
        EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::extent(c.edge, c.measured, c.explicitExtent, c.topPadding,
                                                         c.bottomPadding, c.windowHeight),
                         c.expected)
            << c.name;
    }
}

TEST(AppGlassOverlayGeometry, QmlExtentReadsUndefinedAndNonNumbersAsNone)
{
    // An empty variant, null, NaN and text each count as absent, and the next source is used. Null
    // as the measurement therefore leads on to the explicit 70, while text with nothing explicit
    // ends at the bottom fallback, 20 + 80 = 100.
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::extentOf(AppGlassEdge::Top, QVariant(), QVariant(), 0, 0, 800), 56);
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::extentOf(AppGlassEdge::Top, QVariant::fromValue(nullptr), QVariant(70.0), 0, 0, 800), 70);
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::extentOf(AppGlassEdge::Top, QVariant(std::nan("")), QVariant(), 0, 0, 800), 56);
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::extentOf(AppGlassEdge::Bottom, QVariant(QStringLiteral("x")), QVariant(), 0, 20, 800), 100);
}

TEST(AppGlassOverlayGeometry, SlideAndInputFollowTheClampedAnimationValue)
{
    struct Case {
        double value;
        double offset;
        bool input;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The offset is 56 times what is left of the animation after clamping it to 0..1: 0.02 gives
    // 56 * 0.98 = 54.88. Input is accepted from 0.02 upwards, that value included, so 0.0199 is
    // refused. NaN counts as 0, a bar that is fully slid away.
    for (const Case &c : {Case{1, 0, true}, Case{0.5, 28, true}, Case{0.02, 54.88, true}, Case{0.0199, 54.8856, false},
                          Case{0, 56, false}, Case{-1, 56, false}, Case{2, 0, true}, Case{nan, 56, false}}) {
        EXPECT_NEAR(AppGlassOverlayGeometry::slideOffset(56, c.value), c.offset, 1e-9) << c.value;
        EXPECT_EQ(AppGlassOverlayGeometry::acceptsInput(c.value), c.input) << c.value;
    }
}

TEST(AppGlassOverlayGeometry, BottomInsetFollowsTheBarFromViewPaddingToExtent)
{
    // The inset moves in a straight line between the two ends: 34 + (114 - 34) * 0.5 = 74. A value
    // of 3 is held at 1, so the inset does not grow past the extent.
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::bottomInset(34, 114, 0), 34);
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::bottomInset(34, 114, 0.5), 74);
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::bottomInset(34, 114, 1), 114);
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::bottomInset(34, 114, 3), 114);
}

TEST(AppGlassOverlayGeometry, ScrollPastTheEndIsMovedBackOnly)
{
    // Only a position beyond the maximum is changed. One that lies short of it stays, so content
    // is not pulled towards the end.
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::correctedScrollPixels(1040, 1000), 1000);
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::correctedScrollPixels(1000, 1000), 1000);
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::correctedScrollPixels(400, 1000), 400);
}

TEST(AppGlassOverlayGeometry, GradientOpacitiesPerEdge)
{
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::upperOpacity(AppGlassEdge::Bottom), 0.88);
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::lowerOpacity(AppGlassEdge::Bottom), 0.68);
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::upperStop(AppGlassEdge::Bottom), 0.40);
    // Leading shares its opacities with Top, although its fallback extent follows Bottom, so the
    // two groupings must not be merged.
    for (const int edge : {int(AppGlassEdge::Top), int(AppGlassEdge::Leading)}) {
        EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::upperOpacity(edge), 0.80);
        EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::lowerOpacity(edge), 0.56);
    }
    EXPECT_DOUBLE_EQ(AppGlassOverlayGeometry::upperStop(AppGlassEdge::Top), 0.42);
}

} // namespace
} // namespace quorvalin
