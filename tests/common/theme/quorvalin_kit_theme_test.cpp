/*
 * Checks the theme data that QuorvalinKitTheme::resolve() gives for the light and the dark
 * appearance. Colour roles are mostly compared with the MosaroColorTokens of the same appearance,
 * so a changed palette still passes while a role moved to another token fails; sizes, weights and
 * radii are pinned as numbers. The typeface is shared state in the AppUiFontSelection singleton:
 * the last test changes it, and the fixture resets it after each test so that their order does not
 * matter.
 */
#include "common/constants/mosaro_color_tokens.h"
#include "common/theme/quorvalin_kit_theme.h"
#include "core/utils/app_ui_font_selection.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace quorvalin;

namespace {

class QuorvalinKitThemeTest : public ::testing::Test {
protected:
    // The font choice outlives a test, so a typeface set by one would still be in force for the
    // next in the same process. TearDown also runs when the test body fails.
    void TearDown() override { AppUiFontSelection::resetForTests(); }
};

} // namespace

TEST_F(QuorvalinKitThemeTest, labelsNameTheAppearanceAndTheDesktop)
{
    // resolve() takes the darkness and finds out the platform itself, so its labels say Desktop
    // where this is false. light() and dark() take the touch flag instead, which is how the touch
    // labels are reached on a desktop; both parameters are bools, so the compiler will not notice
    // a mix-up.
    EXPECT_FALSE(QuorvalinKitTheme::isTouchPlatform());
    EXPECT_EQ(QuorvalinKitTheme::resolve(false).label, "Quorvalin Light Desktop");
    EXPECT_EQ(QuorvalinKitTheme::resolve(true).label, "Quorvalin Dark Desktop");
    EXPECT_EQ(QuorvalinKitTheme::light(true).label, "Quorvalin Light Touch");
    EXPECT_EQ(QuorvalinKitTheme::dark(true).label, "Quorvalin Dark Touch");
    EXPECT_FALSE(QuorvalinKitTheme::resolve(true).isTouch);
}

TEST_F(QuorvalinKitThemeTest, colourRolesComeFromTheTokens)
{
    for (bool isDark : {false, true}) {
        const MosaroColorTokens &tokens = MosaroColorTokens::resolve(isDark);
        const QuorvalinKitColors colors = QuorvalinKitTheme::resolve(isDark).colors;
        EXPECT_EQ(colors.background, tokens.scaffold());
        EXPECT_EQ(colors.foreground, tokens.textPrimary());
        EXPECT_EQ(colors.primary, tokens.accent());
        // Plain white in both appearances: this role does not follow a token as the colours around
        // it do.
        EXPECT_EQ(colors.primaryForeground, QColor(Qt::white));
        EXPECT_EQ(colors.secondary, tokens.surfaceMuted());
        // The names cross over here: muted takes the border token, while the border role below
        // takes outline.
        EXPECT_EQ(colors.muted, tokens.border());
        EXPECT_EQ(colors.mutedForeground, tokens.textMuted());
        EXPECT_EQ(colors.destructive, tokens.danger());
        EXPECT_EQ(colors.error, tokens.danger());
        EXPECT_EQ(colors.card, tokens.card());
        EXPECT_EQ(colors.border, tokens.outline());
        EXPECT_EQ(colors.barrier, tokens.scrim());
        EXPECT_EQ(colors.isDark, isDark);
    }
}

TEST_F(QuorvalinKitThemeTest, desktopTypeScale)
{
    // The member pointer lets one loop read the same step from the light and the dark typography.
    // The weight and the muted flag hold for light only; the dark expectations are the same for
    // all steps and stand in the loop.
    struct Case {
        const char *step;
        AppTextStyle QuorvalinKitTypography::*member;
        double size;
        double heightFactor;
        double letterSpacing;
        int lightWeight;
        bool lightMuted;
    };
    const Case cases[] = {
        {"xs3", &QuorvalinKitTypography::xs3, 8, 1.0, -0.3, 500, true},
        {"xs", &QuorvalinKitTypography::xs, 12, 1.0, -0.3, 500, true},
        {"sm", &QuorvalinKitTypography::sm, 14, 1.25, -0.3, 400, false},
        {"md", &QuorvalinKitTypography::md, 16, 1.5, -0.5, 600, false},
        {"xl", &QuorvalinKitTypography::xl, 20, 1.75, -0.5, 600, false},
        {"xl2", &QuorvalinKitTypography::xl2, 22, 2.0, -0.5, 700, false},
        {"xl4", &QuorvalinKitTypography::xl4, 36, 2.5, -0.5, 700, false},
        {"xl8", &QuorvalinKitTypography::xl8, 96, 1.0, -0.5, 700, false},
    };
    const MosaroColorTokens &light = MosaroColorTokens::light();
    const MosaroColorTokens &dark = MosaroColorTokens::dark();
    for (const Case &c : cases) {
        // The style is copied, so it stays usable even if resolve() hands back a temporary.
        const AppTextStyle lightStyle = QuorvalinKitTheme::resolve(false).typography.*c.member;
        const AppTextStyle darkStyle = QuorvalinKitTheme::resolve(true).typography.*c.member;
        // EXPECT_EQ compares doubles without tolerance, so a size or spacing that is calculated
        // must come out as exactly the literal in the table.
        EXPECT_EQ(lightStyle.size(), c.size) << c.step;
        EXPECT_EQ(lightStyle.heightFactor(), c.heightFactor) << c.step;
        EXPECT_EQ(lightStyle.letterSpacing(), c.letterSpacing) << c.step;
        EXPECT_EQ(lightStyle.weight(), c.lightWeight) << c.step;
        EXPECT_EQ(lightStyle.color(), c.lightMuted ? light.textMuted() : light.textPrimary()) << c.step;
        // Dark: every step regular in the foreground colour.
        EXPECT_EQ(darkStyle.size(), c.size) << c.step;
        EXPECT_EQ(darkStyle.weight(), 400) << c.step;
        EXPECT_EQ(darkStyle.color(), dark.textPrimary()) << c.step;
    }
}

TEST_F(QuorvalinKitThemeTest, radiiFocusOutlineAndHeaders)
{
    const QuorvalinKitThemeData theme = QuorvalinKitTheme::resolve(false);
    // The list is compared by length and position, so an added or moved step fails. The
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(theme.radii, (QList<double>{4, 6, 8, 18, 18, 18, 22, 26, 100}));
    EXPECT_EQ(theme.buttonRadius, 14);
    EXPECT_EQ(theme.inputRadius, 12);
    // Tied to the primary role rather than to a colour of its own, so the outline has to change
    // along with it.
    EXPECT_EQ(theme.focusOutlineColor, theme.colors.primary);
    EXPECT_EQ(theme.focusOutlineWidth, 1);
    EXPECT_EQ(theme.focusOutlineSpacing, 3);
    EXPECT_EQ(theme.headerStyle.nestedTitle.size(), 20);
    EXPECT_EQ(theme.headerStyle.nestedTitle.weight(), 500);
    EXPECT_EQ(theme.headerStyle.rootTitle.size(), 24);
    EXPECT_EQ(theme.headerStyle.rootTitle.weight(), 600);
    EXPECT_EQ(theme.headerStyle.rootTitle.heightFactor(), 1.0);
}

TEST_F(QuorvalinKitThemeTest, textFieldStylesOfBothAppearances)
{
    const QuorvalinKitTextFieldStyle light = QuorvalinKitTheme::resolve(false).textFieldStyle;
    const QuorvalinKitTextFieldStyle dark = QuorvalinKitTheme::resolve(true).textFieldStyle;
    // The numbers read alpha, red, green, blue, so the leading FF means opaque. The u suffix
    // matches the unsigned value that rgba() returns.
    EXPECT_EQ(light.fill.rgba(), 0xFFFFFFFFu);
    EXPECT_EQ(dark.fill.rgba(), 0xFF161B2Eu);
    EXPECT_EQ(light.borderColor.rgba(), 0xFFC2CCD9u);
    EXPECT_EQ(dark.borderColor.rgba(), 0xFF434C6Au);
    EXPECT_EQ(light.focusedBorderColor, MosaroColorTokens::light().accent());
    EXPECT_EQ(dark.errorBorderColor, MosaroColorTokens::dark().danger());
    EXPECT_EQ(light.radius, 12);
    // 128 of 255 is about half opacity.
    EXPECT_EQ(light.disabledFill.alpha(), 128);
    EXPECT_EQ(dark.hintStyle.color().rgba(), 0xFF7180A0u);
    EXPECT_EQ(dark.hintStyle.weight(), 300);
    EXPECT_EQ(dark.hintStyle.size(), 14);
    EXPECT_EQ(light.labelStyle.size(), 12);
    EXPECT_EQ(light.labelStyle.color(), MosaroColorTokens::light().textMuted());
    EXPECT_EQ(light.labelPadding, EdgeInsets(4, 0, 0, 4));
}

TEST_F(QuorvalinKitThemeTest, aSelectedItemTakesTheHoverFillAndHoverAddsNoTint)
{
    struct Case {
        bool isDark;
        // Rounded to the 0-255 scale: 0.05 * 255 = 12.75 gives 13 and 0.08 * 255 = 20.4 gives 20.
        int alpha; // 5 % or 8 % of the text colour
    };
    for (const Case &c : {Case{false, 13}, Case{true, 20}}) {
        const MosaroColorTokens &tokens = MosaroColorTokens::resolve(c.isDark);
        const QuorvalinKitItemStyle items = QuorvalinKitTheme::resolve(c.isDark).itemStyle;
        // These two calls differ in the last argument alone and both give the card colour:
        // hovering changes nothing on an unselected item.
        EXPECT_EQ(items.fillFor(false, true, false), tokens.card());
        EXPECT_EQ(items.fillFor(false, true, true), tokens.card());
        const QColor selected = items.fillFor(true, true, true);
        // The tint is already blended into the card, so the fill is opaque and does not depend on
        // what is painted behind it.
        EXPECT_EQ(selected.alpha(), 255);
        const QColor text = tokens.textPrimary();
        const QColor card = tokens.card();
        // Each channel is the text colour laid over the card with this weight. At alpha 13, a text
        // channel of 0 over a card channel of 255 would give 255 * (1 - 13/255) = 242.
        const double a = c.alpha / 255.0;
        EXPECT_EQ(selected.red(), qRound(text.red() * a + card.red() * (1 - a))) << c.isDark;
        EXPECT_EQ(selected.blue(), qRound(text.blue() * a + card.blue() * (1 - a))) << c.isDark;
        EXPECT_EQ(items.groupDecoration.radius(), 18);
        EXPECT_EQ(items.groupDividerColor, tokens.divider());
    }
}

TEST_F(QuorvalinKitThemeTest, aNewTypefaceRebuildsEveryTextStyle)
{
    // The object is needed for its signal alone, and must exist with the spy attached before the
    // choice changes. The count is read without running an event loop, so the signal has to arrive
    // during setChoice().
    QuorvalinKitTheme theme;
    QSignalSpy changes(&theme, &QuorvalinKitTheme::themeChanged);
    AppUiFontSelection::instance().setChoice(AppUiFontChoice::SpaceGrotesk);
    EXPECT_EQ(changes.count(), 1);
    // Resolved after the change. The typography, the header and the text field each hold text
    // styles of their own, so one of them could keep the former family unnoticed.
    const QuorvalinKitThemeData data = QuorvalinKitTheme::resolve(true);
    EXPECT_EQ(data.typography.xs3.family(), "Space Grotesk");
    EXPECT_EQ(data.typography.xl8.family(), "Space Grotesk");
    EXPECT_EQ(data.headerStyle.rootTitle.family(), "Space Grotesk");
    EXPECT_EQ(data.textFieldStyle.hintStyle.family(), "Space Grotesk");
}
