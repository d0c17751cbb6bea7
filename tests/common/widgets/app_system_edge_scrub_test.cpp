/*
 * Checks the parts of the edge scrub that are plain calculation: the opacity curve of its mask,
 * the gradient stops made for it, and the colour and tinting of the noise tile. The functions are
 * static and need no window; the last test paints its own three-pixel tile and tints that.
 */
#include "common/widgets/app_system_edge_scrub.h"

#include "common/constants/mosaro_color_tokens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvalin {
namespace {

TEST(AppSystemEdgeScrub, MaskIsSolidNearTheEdgeAndFadesToNothing)
{
    struct Case {
        qreal t;
        qreal opacity;
    };
    // easeInOutSine(0.5) = 0.5: halfway along the fade, at t = 0.12 + 0.44.
    for (const Case &c : {Case{0, 1}, Case{0.06, 1}, Case{0.12, 1}, Case{0.56, 0.5}, Case{1, 0}, Case{1.5, 0}})
        EXPECT_NEAR(AppSystemEdgeScrub::maskOpacityAt(c.t), c.opacity, 1e-9) << c.t;
}

TEST(AppSystemEdgeScrub, MaskHas24EvenStopsFallingSteadily)
{
    const QGradientStops stops = AppSystemEdgeScrub::maskStops();
    ASSERT_EQ(stops.size(), 24);
    EXPECT_EQ(stops.first().first, 0);
    EXPECT_EQ(stops.last().first, 1);
    EXPECT_NEAR(stops.at(1).first, 1.0 / 23, 1e-12);
    EXPECT_EQ(stops.first().second.alphaF(), 1);
    EXPECT_EQ(stops.last().second.alphaF(), 0);
    // Equal neighbours are allowed because stops 0 to 2 (up to 2 / 23 ≈ 0.087) lie in the solid
    // part before 0.12.
    for (int i = 1; i < stops.size(); ++i)
        EXPECT_LE(stops.at(i).second.alphaF(), stops.at(i - 1).second.alphaF()) << i;
}

TEST(AppFrostNoiseLayer, GrainKeepsTheTileAlphaInTheBaseColour)
{
    EXPECT_NEAR(AppFrostNoiseLayer::grainColor(true).alphaF(), 0.12, 1.0 / 255);
    EXPECT_NEAR(AppFrostNoiseLayer::grainColor(false).alphaF(), 0.14, 1.0 / 255);
    // rgb() leaves alpha out, so the scaffold tokens match although the grain is translucent.
    EXPECT_EQ(AppFrostNoiseLayer::grainColor(false).rgb(), MosaroColorTokens::light().scaffold().rgb());
    EXPECT_EQ(AppFrostNoiseLayer::grainColor(true).rgb(), MosaroColorTokens::dark().scaffold().rgb());

    QImage tile(3, 1, QImage::Format_RGBA8888);
    tile.setPixelColor(0, 0, QColor(250, 250, 250, 200));
    tile.setPixelColor(1, 0, QColor(240, 240, 240, 20));
    tile.setPixelColor(2, 0, QColor(240, 240, 240, 0));
    const QImage tinted = AppFrostNoiseLayer::tintedTile(tile, QColor(10, 20, 30, 255));
    // Source-in: the colour where the tile has alpha, with the tile's alpha; nothing elsewhere.
    const QColor opaque = tinted.pixelColor(0, 0);
    // The tile's grey of 250 must be gone; one step of slack covers rounding in 8-bit channels.
    EXPECT_NEAR(opaque.red(), 10, 1);
    EXPECT_NEAR(opaque.green(), 20, 1);
    EXPECT_NEAR(opaque.blue(), 30, 1);
    EXPECT_EQ(opaque.alpha(), 200);
    EXPECT_EQ(tinted.pixelColor(1, 0).alpha(), 20);
    EXPECT_EQ(tinted.pixelColor(2, 0).alpha(), 0);
}

} // namespace
} // namespace quorvalin
