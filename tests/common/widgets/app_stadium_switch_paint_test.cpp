/*
 * Pins the colours and the thumb shape of a switch as pure functions of its progress t, from 0 for
 * off to 1 for on, and of the dark flag. Tables give exact channel values at the ends and in
 * between, so a change in blending, rounding or clamping shows up without rendering anything.
 */
#include "common/widgets/app_stadium_switch_paint.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {
using SwitchPaint = AppStadiumSwitchPaint;

// Takes alpha first, whereas the QColor constructor takes it last; swapping them would still
// compile.
QColor switchArgb(int a, int r, int g, int b)
{
    return QColor(r, g, b, a);
}
} // namespace

TEST(AppStadiumSwitchPaintTest, trackColoursBlendTowardsGreenWithProgress)
{
    struct Case {
        double t;
        bool dark;
        QColor base;
        QColor top;
        QColor border;
    };
    // Halfway, each channel is the rounded mean of its ends: red (229 + 52) / 2 = 140.5 gives 141,
    // and the border's alpha (255 + 89) / 2 = 172. The top colour is the base moved towards white
    // by 14% of t: at 1, 52 + 203 × 0.14 = 80.4 gives 80. A t of 1.7 is clamped and matches 1.
    const Case cases[] = {
        {0, false, switchArgb(255, 0xE5, 0xE5, 0xEA), switchArgb(255, 0xE5, 0xE5, 0xEA), switchArgb(255, 0xD1, 0xD1, 0xD6)},
        {1, false, switchArgb(255, 0x34, 0xC7, 0x59), switchArgb(255, 80, 207, 112), switchArgb(89, 0x34, 0xC7, 0x59)},
        {0.5, false, switchArgb(255, 141, 214, 162), switchArgb(255, 149, 217, 169), switchArgb(172, 131, 204, 152)},
        {0, true, switchArgb(61, 255, 255, 255), switchArgb(61, 255, 255, 255), switchArgb(51, 255, 255, 255)},
        {1, true, switchArgb(255, 0x34, 0xC7, 0x59), switchArgb(255, 80, 207, 112), switchArgb(89, 0x34, 0xC7, 0x59)},
        {1.7, false, switchArgb(255, 0x34, 0xC7, 0x59), switchArgb(255, 80, 207, 112), switchArgb(89, 0x34, 0xC7, 0x59)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SwitchPaint::trackBase(c.t, c.dark), c.base) << c.t << " dark " << c.dark;
        EXPECT_EQ(SwitchPaint::trackTop(c.t, c.dark), c.top) << c.t << " dark " << c.dark;
        EXPECT_EQ(SwitchPaint::trackBorder(c.t, c.dark), c.border) << c.t << " dark " << c.dark;
    }
}

TEST(AppStadiumSwitchPaintTest, glowAppearsPastTwoPercentOfTheTravel)
{
    struct Case {
        double t;
        int alpha;
    };
    // Alpha is 56 × t once t is past 0.02, so 0.5 gives 28. At exactly 0.02 there is still no
    // glow.
    const Case cases[] = {{0, 0}, {0.02, 0}, {0.5, 28}, {1, 56}};
    for (const Case &c : cases) {
        const QColor glow = SwitchPaint::glow(c.t);
        EXPECT_EQ(glow.alpha(), c.alpha) << c.t;
        // rgb() carries alpha in its top byte, so the mask leaves the colour alone. It stays green
        // even while fully transparent.
        EXPECT_EQ(glow.rgb() & 0xFFFFFF, 0x34C759u) << c.t;
    }
}

TEST(AppStadiumSwitchPaintTest, thumbColoursPerAppearance)
{
    EXPECT_EQ(SwitchPaint::thumbColor(false), QColor(255, 255, 255));
    EXPECT_EQ(SwitchPaint::thumbColor(true), QColor(0xF2, 0xF2, 0xF7));
    EXPECT_EQ(SwitchPaint::thumbGradientTop(false), QColor(255, 255, 255));
    // The gradient runs from slightly lighter than the thumb colour, 245 against 242, to slightly
    // darker, 239.
    EXPECT_EQ(SwitchPaint::thumbGradientTop(true), QColor(245, 245, 249));
    EXPECT_EQ(SwitchPaint::thumbGradientBottom(false), QColor(252, 252, 253));
    EXPECT_EQ(SwitchPaint::thumbGradientBottom(true), QColor(239, 239, 244));
    EXPECT_EQ(SwitchPaint::thumbInnerOutline(false).alpha(), 166);
    EXPECT_EQ(SwitchPaint::thumbInnerOutline(true).alpha(), 77);
}

TEST(AppStadiumSwitchPaintTest, thumbStretchesMostAtMidTravelFromTheTrailingSide)
{
    struct Case {
        double t;
        double stretch;
        bool anchoredRight;
    };
    // The stretch is 1 + 0.1 × (1 - |2t - 1|): 0.25 gives 1.05 and 0.5 the peak of 1.1. The anchor
    // changes sides at exactly 0.5, where the stretch is largest. Progress outside 0 to 1 counts
    // as the nearer end.
    const Case cases[] = {{0, 1, false}, {0.25, 1.05, false}, {0.49, 1.098, false}, {0.5, 1.1, true},
                          {0.75, 1.05, true}, {1, 1, true}, {-1, 1, false}, {3, 1, true}};
    for (const Case &c : cases) {
        EXPECT_NEAR(SwitchPaint::thumbStretch(c.t), c.stretch, 1e-12) << c.t;
        EXPECT_EQ(SwitchPaint::stretchAnchoredRight(c.t), c.anchoredRight) << c.t;
    }
}
