/*
 * Pins derived colours to exact 0xAARRGGBB values, along with the card and page fills, borders and
 * halo shadow that use them. Comparing rgba() integers makes the rounding of fractional alphas
 * part of the expectation, so a change in how an opacity becomes a value from 0 to 255 shows here.
 * Where a bool selects the appearance, false is light and true is dark.
 */
#include "common/constants/app_item_ripple_constants.h"
#include "common/constants/app_surface_colors.h"
#include "common/constants/app_ui_color_constants.h"
#include "common/constants/color_opacity.h"
#include "common/constants/mosaro_color_tokens.h"
#include "common/constants/scroll_to_top_constants.h"
#include "common/constants/skeleton_constants.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// fromRgba() keeps the alpha byte. The QColor constructor taking a QRgb ignores it, so 0x40112233
// would turn into the opaque 0xFF112233.
QColor colorTestArgb(QRgb argb)
{
    return QColor::fromRgba(argb);
}

} // namespace

TEST(ColorOpacityTest, opacityReplacesAlphaInsteadOfMultiplyingIt)
{
    const QColor translucent = colorTestArgb(0x40112233);
    // 0.5 × 255 = 127.5 rounds to 128, which is 0x80. Multiplying the existing 0x40 by 0.5 would
    // give 0x20 instead.
    EXPECT_EQ(ColorOpacity::withOpacity(translucent, 0.5).rgba(), 0x80112233u);
    EXPECT_EQ(ColorOpacity::withOpacity(translucent, 1.0).rgba(), 0xFF112233u);
    EXPECT_EQ(ColorOpacity::withOpacity(translucent, 0.0).rgba(), 0x00112233u);
}

TEST(ColorOpacityTest, blendOverOpaqueBaseIsOpaqueAndOverTransparentKeepsTheForeground)
{
    const QColor blended = ColorOpacity::alphaBlend(colorTestArgb(0x80FF0000), colorTestArgb(0xFF0000FF));
    EXPECT_EQ(blended.alpha(), 255);
    // The foreground weighs 128/255 and the base the remaining 127/255, so pure red over pure blue
    // leaves 128 red and 127 blue.
    EXPECT_EQ(blended.red(), 128);
    EXPECT_EQ(blended.blue(), 127);
    // A fully transparent base adds nothing, so the foreground keeps its alpha and is not darkened
    // towards black.
    EXPECT_EQ(ColorOpacity::alphaBlend(colorTestArgb(0x80FF0000), colorTestArgb(0x00000000)).rgba(), 0x80FF0000u);
    EXPECT_EQ(ColorOpacity::alphaBlend(colorTestArgb(0x00FF0000), colorTestArgb(0xFF123456)).rgba(), 0xFF123456u);
}

TEST(AppUiColorConstantsTest, derivedColoursOfBothAppearances)
{
    // A plain function pointer lets one table hold functions of several classes, because they are
    // static and share one signature. The alpha byte of the light navInactiveFg, 0xC7, is 0.78 ×
    // 255 = 198.9 rounded to 199.
    struct Case {
        const char *name;
        QColor (*colour)(bool);
        QRgb light;
        QRgb dark;
    };
    // Alphas: 0.78 -> 199, 0.82 -> 209, 0.55 -> 140, 0.35 -> 89, 0.45 -> 115, 0.12 -> 31.
    const Case cases[] = {
        {"navInactiveFg", &AppUiColorConstants::navInactiveFg, 0xC764748B, 0xD194A3B8},
        {"primaryButtonDisabledFg", &AppUiColorConstants::primaryButtonDisabledFg, 0x8C2E4568, 0x73FFFFFF},
        {"primaryButtonDisabledBg", &AppUiColorConstants::primaryButtonDisabledBg, 0x592E4568, 0x1FFFFFFF},
        {"textPrimary", &AppUiColorConstants::textPrimary, 0xFF0F172A, 0xFFF1F5F9},
        {"textMuted", &AppUiColorConstants::textMuted, 0xFF64748B, 0xFF94A3B8},
        {"textHint", &AppUiColorConstants::textHint, 0xFF94A3B8, 0xFF7180A0},
        {"actionBg", &AppUiColorConstants::actionBg, 0xFF2E4568, 0xFF0858E6},
        {"destructiveAction", &AppUiColorConstants::destructiveAction, 0xFFDC2626, 0xFFF87171},
        {"groupedListDivider", &AppUiColorConstants::groupedListDivider, 0xFFE8EAEF, 0x14F1F5F9},
        {"segmentUnselectedBg", &AppUiColorConstants::segmentUnselectedBg, 0xFFF3F4F9, 0xFF1F2538},
        {"highlightFill", &SkeletonConstants::highlightFill, 0xFFE2E4EC, 0x8C3A4260},
        {"scaffold", &AppSurfaceColors::scaffold, 0xFFE6E8F2, 0xFF0B1020},
        {"card", &AppSurfaceColors::card, 0xFFFFFFFF, 0xFF161B2E},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.colour(false).rgba(), c.light) << c.name;
        EXPECT_EQ(c.colour(true).rgba(), c.dark) << c.name;
    }
}

TEST(AppUiColorConstantsTest, cardDecorationWithoutBorderHasNoBorderAtAll)
{
    for (bool isDark : {false, true}) {
        const BoxDecoration bare = AppUiColorConstants::cardDecoration(isDark, false);
        EXPECT_EQ(bare.radius(), 18);
        // No border means an empty optional, not a side of width zero; borderWidth() still answers
        // 0 in that case.
        EXPECT_FALSE(bare.border().has_value());
        EXPECT_EQ(bare.borderWidth(), 0);
        EXPECT_EQ(bare.color(), MosaroColorTokens::resolve(isDark).card());

        // Leaving out the second argument gives the framed card.
        const BoxDecoration framed = AppUiColorConstants::cardDecoration(isDark);
        EXPECT_EQ(framed.radius(), 18);
        // Guards the dereference below, which would be undefined on an empty optional.
        ASSERT_TRUE(framed.border().has_value());
        EXPECT_EQ(*framed.border(), AppUiColorConstants::cardBorderSide(isDark));
    }
    // The loop compares a decoration only with cardBorderSide() itself and would pass if both
    // changed together. These literals fix the actual colours and the width of 0.5.
    EXPECT_EQ(AppUiColorConstants::cardBorderSide(true), BorderSide(colorTestArgb(0xFF2E3550), 0.5));
    EXPECT_EQ(AppUiColorConstants::cardBorderSide(false), BorderSide(colorTestArgb(0xFFE2E4EC), 0.5));
}

TEST(AppSurfaceColorsTest, pageDecorationIsAPlainScaffoldFill)
{
    const BoxDecoration page = AppSurfaceColors::pageDecoration(true);
    // The same value as the dark scaffold row in the table above.
    EXPECT_EQ(page.color().rgba(), 0xFF0B1020u);
    EXPECT_EQ(page.radius(), 0);
    EXPECT_FALSE(page.hasBorder());
}

TEST(AppItemRippleConstantsTest, hoverColourAndFill)
{
    // The starting alpha 0x40 must not count: multiplying 64 by 0.05 would leave 3 instead of 13.
    const QColor translucent = colorTestArgb(0x40112233);
    EXPECT_EQ(AppItemRippleConstants::hoverColor(translucent, false).rgba(), 0x0D112233u); // 0.05 -> 13
    EXPECT_EQ(AppItemRippleConstants::hoverColor(translucent, true).rgba(), 0x14112233u);  // 0.08 -> 20

    // #0F172A at 5 % over white: an opaque, very light grey.
    const QColor fill = AppItemRippleConstants::hoverFill(MosaroColorTokens::light().card(),
                                                          MosaroColorTokens::light().textPrimary(), false);
    // The hover alpha is 13, so white weighs 242/255. Red: 15 × 13/255 + 242 = 242.8, giving 0xF3;
    // blue: 42 × 13/255 + 242 = 244.1, giving 0xF4.
    EXPECT_EQ(fill.rgba(), 0xFFF3F3F4u);
    // Over a translucent base the result stays translucent.
    EXPECT_LT(AppItemRippleConstants::hoverFill(colorTestArgb(0x80FFFFFF), colorTestArgb(0xFF000000), true).alpha(), 255);
}

TEST(ScrollToTopConstantsTest, haloIsExactlyOneShadow)
{
    struct Case {
        bool isDark;
        QRgb colour;
    };
    // Both appearances use the same dark RGB; only the alpha rises for the dark one.
    for (const Case &c : {Case{false, 0x380F172A}, Case{true, 0x570F172A}}) { // 0.22 -> 56, 0.34 -> 87
        const QList<BoxShadow> halo = ScrollToTopConstants::halo(c.isDark);
        // Stops before halo[0] is read from an empty list.
        ASSERT_EQ(halo.size(), 1);
        EXPECT_EQ(halo[0], BoxShadow(colorTestArgb(c.colour), 14, 1, 0, 0)) << c.isDark;
    }
}
