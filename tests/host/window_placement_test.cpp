#include "host/window_placement.h"

#include <gtest/gtest.h>

using quorvalin::ensureVisibleOnScreen;

namespace {

const QRectF kVisible(0, 25, 1440, 875); // x 0..1440, y 25..900

struct PlacementCase {
    const char *name;
    QRectF frame;
    std::optional<QRectF> visible;
    std::optional<QRectF> expected; // nothing: the window is left alone

    friend void PrintTo(const PlacementCase &c, std::ostream *os) { *os << c.name; }
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, placesTheFrame)
{
    const PlacementCase &c = GetParam();
    const auto result = ensureVisibleOnScreen(c.frame, c.visible);
    ASSERT_EQ(result.has_value(), c.expected.has_value()) << c.name;
    if (result) {
        EXPECT_EQ(*result, *c.expected) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        PlacementCase{"insideIsLeftAlone", {100, 100, 800, 600}, kVisible, std::nullopt},
        PlacementCase{"exactlyFillingIsLeftAlone", kVisible, kVisible, std::nullopt},
        PlacementCase{"noScreenLeavesTheFrame", {-5000, -5000, 800, 600}, std::nullopt, std::nullopt},
        // Wider than the screen: the width shrinks and the frame is set although x fits.
        PlacementCase{"widerShrinks", {0, 100, 2000, 600}, kVisible, QRectF(0, 100, 1440, 600)},
        PlacementCase{"tallerShrinks", {10, 25, 800, 1200}, kVisible, QRectF(10, 25, 800, 875)},
        // Right edge exactly at minX + 40: not far off (strict), clamped to the left edge.
        PlacementCase{"rightEdgeAtMarginIsClamped", {-760, 100, 800, 600}, kVisible, QRectF(0, 100, 800, 600)},
        // One point further left: far off, centred.
        PlacementCase{"rightEdgeBeyondMarginIsCentred", {-761, 100, 800, 600}, kVisible, QRectF(320, 162.5, 800, 600)},
        // Left edge within the margin of the right side, right edge beyond: moved left, y kept.
        PlacementCase{"overTheRightEdgeMovesLeft", {1400, 300, 800, 400}, kVisible, QRectF(640, 300, 800, 400)},
        PlacementCase{"leftEdgeBeyondMaxMinusMarginIsCentred", {1401, 300, 800, 400}, kVisible, QRectF(320, 262.5, 800, 400)},
        PlacementCase{"aboveTheTopIsClamped", {100, 0, 800, 600}, kVisible, QRectF(100, 25, 800, 600)},
        PlacementCase{"belowTheBottomMovesUp", {100, 500, 800, 600}, kVisible, QRectF(100, 300, 800, 600)},
        PlacementCase{"farBelowIsCentred", {100, 861, 800, 600}, kVisible, QRectF(320, 162.5, 800, 600)},
        PlacementCase{"farAboveIsCentred", {100, -576, 800, 600}, kVisible, QRectF(320, 162.5, 800, 600)},
        // A frame saved on a second screen that is gone: centred on the main screen.
        PlacementCase{"onARemovedScreenIsCentred", {2200, 200, 1000, 700}, kVisible, QRectF(220, 112.5, 1000, 700)},
        // Too big and off: shrunk and centred.
        PlacementCase{"oversizedAndOffIsShrunkAndCentred", {3000, 3000, 3000, 2000}, kVisible, kVisible}),
    [](const ::testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.name); });

} // namespace
