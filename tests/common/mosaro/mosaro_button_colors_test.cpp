/*
 * Checks the button colours of both appearances. Compositing is tested first with plain numbers,
 * then the disabled primary colours that are built from it, and last the colours taken directly
 * from the tokens.
 */
#include "common/constants/mosaro_color_tokens.h"
#include "common/mosaro/mosaro_button_colors.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Includes the alpha, so a translucent colour cannot pass for an opaque one, and a failed check
// prints readable values.
QString hexOf(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

} // namespace

TEST(MosaroButtonColorsTest, compositingBlendsEachChannelAndIsOpaque)
{
    struct Case {
        QColor top;
        double opacity;
        QColor under;
        QColor expected;
    };
    // Halves round up: 0x2E is 46, and 46 and 255 at half give 150.5, so 151 or 0x97. Opacities 1
    // and 0 must return the top and the lower colour unchanged.
    const Case cases[] = {
        {QColor(0x2E, 0x45, 0x68), 0.5, QColor(Qt::white), QColor(0x97, 0xA2, 0xB4)},
        {QColor(Qt::white), 0.5, QColor(0x10, 0x20, 0x30), QColor(0x88, 0x90, 0x98)},
        {QColor(Qt::black), 1.0, QColor(Qt::white), QColor(Qt::black)},
        {QColor(Qt::black), 0.0, QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)},
    };
    for (const Case &c : cases) {
        const QColor blended = MosaroButtonColors::composited(c.top, c.opacity, c.under);
        EXPECT_EQ(hexOf(blended), hexOf(c.expected)) << hexOf(c.top).toStdString() << " at " << c.opacity;
        EXPECT_EQ(blended.alpha(), 255);
    }
}

TEST(MosaroButtonColorsTest, aDisabledPrimaryButtonIsAPaleButOpaqueAccent)
{
    struct Case {
        bool isDark;
        const char *background;
        const char *content;
    };
    // Light: accent #2E4568 half over card #FFFFFF; content white half over that.
    // Dark: accent #0858E6 half over card #161B2E.
    const Case cases[] = {
        {false, "#ff97a2b4", "#ffcbd1da"},
        {true, "#ff0f3a8a", "#ff879dc5"},
    };
    for (const Case &c : cases) {
        const QColor background = MosaroButtonColors::primaryBackground(c.isDark, false);
        const QColor content = MosaroButtonColors::primaryContent(c.isDark, false);
        EXPECT_EQ(hexOf(background), QLatin1String(c.background)) << c.isDark;
        EXPECT_EQ(hexOf(content), QLatin1String(c.content)) << c.isDark;
        EXPECT_EQ(background.alpha(), 255);
        EXPECT_EQ(content.alpha(), 255);
    }
}

// Disabled labels fall back to the hint colour, while the disabled destructive border takes the
// strong border colour instead.
TEST(MosaroButtonColorsTest, enabledAndDisabledColoursComeFromTheTokensOfTheAppearance)
{
    for (const bool isDark : {false, true}) {
        const MosaroColorTokens &tokens = MosaroColorTokens::resolve(isDark);
        EXPECT_EQ(MosaroButtonColors::primaryBackground(isDark, true), tokens.accent()) << isDark;
        EXPECT_EQ(MosaroButtonColors::primaryContent(isDark, true), QColor(Qt::white)) << isDark;
        EXPECT_EQ(MosaroButtonColors::secondaryLabel(isDark, true), tokens.accent()) << isDark;
        EXPECT_EQ(MosaroButtonColors::secondaryLabel(isDark, false), tokens.textHint()) << isDark;
        EXPECT_EQ(MosaroButtonColors::destructiveBorder(isDark, true), tokens.danger()) << isDark;
        EXPECT_EQ(MosaroButtonColors::destructiveBorder(isDark, false), tokens.borderStrong()) << isDark;
        EXPECT_EQ(MosaroButtonColors::destructiveContent(isDark, true), tokens.danger()) << isDark;
        EXPECT_EQ(MosaroButtonColors::destructiveContent(isDark, false), tokens.textHint()) << isDark;
    }
}
