/*
 * Checks whether a modal appears as a phone sheet or a dialog, how wide each form is and how dark
 * the scrim behind it gets. The choice is tested twice, once from a given navigation mode and once
 * from a raw window size. Width and scrim rules are tested separately, since they take the window
 * width or the chosen form as input.
 */
#include "common/constants/mosaro_color_tokens.h"
#include "common/mosaro/mosaro_modal_presentation.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(MosaroModalPresentationTest, phoneModesGetTheSheetUnlessTheDialogIsForced)
{
    struct Case {
        ShellNavigationMode::Mode mode;
        bool forceDialog;
        bool phoneSheet;
    };
    const Case cases[] = {
        {ShellNavigationMode::PhoneBottomDock, false, true},
        {ShellNavigationMode::PhoneLandscapeLeftRail, false, true},
        {ShellNavigationMode::PhoneBottomDock, true, false},
        {ShellNavigationMode::PhoneLandscapeLeftRail, true, false},
        {ShellNavigationMode::FoldRightRail, false, false},
        {ShellNavigationMode::TabletLeftRail, false, false},
        {ShellNavigationMode::DesktopSidebar, false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MosaroModalPresentation::usesPhoneSheet(c.mode, c.forceDialog), c.phoneSheet) << c.mode << c.forceDialog;
    // Among the phone modes only landscape puts the sheet at the side; portrait does not.
    EXPECT_TRUE(MosaroModalPresentation::phoneSheetIsSide(ShellNavigationMode::PhoneLandscapeLeftRail));
    EXPECT_FALSE(MosaroModalPresentation::phoneSheetIsSide(ShellNavigationMode::PhoneBottomDock));
}

// Width alone does not decide: 860 x 420 gets a side sheet, while the narrower 700 x 900 gets a
// dialog. The side question takes no forceDialog, so it has to be asked together with the sheet
// question.
TEST(MosaroModalPresentationTest, windowSizesChooseTheForm)
{
    struct Case {
        double width;
        double height;
        bool forceDialog;
        bool phoneSheet;
        bool side;
    };
    const Case cases[] = {
        {420, 860, false, true, false},
        {860, 420, false, true, true},
        {420, 860, true, false, false},
        {1280, 800, false, false, false},
        {700, 900, false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MosaroModalPresentation::usesPhoneSheetFor(c.width, c.height, c.forceDialog), c.phoneSheet) << c.width << "x" << c.height;
        EXPECT_EQ(MosaroModalPresentation::phoneSheetIsSideFor(c.width, c.height), c.side) << c.width << "x" << c.height;
    }
}

// The side sheet takes 46 % of the window, held between 320 and 420 but never wider than the
// window: 800 gives 368, 1000 would give 460 and stops at 420, 300 gives 300. Below 600 the dialog
// takes the window less 56, so 599 gives 543; from 600 on it is 420, so the limit drops at that
// border.
TEST(MosaroModalPresentationTest, sheetAndDialogWidths)
{
    struct Case {
        double window;
        double side;
        double dialog;
    };
    const Case cases[] = {{1000, 420, 420}, {500, 320, 444}, {300, 300, 244}, {599, 320, 543}, {600, 320, 420}, {800, 368, 420}};
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(MosaroModalPresentation::sideSheetWidth(c.window), c.side) << c.window;
        EXPECT_DOUBLE_EQ(MosaroModalPresentation::dialogMaxWidth(c.window), c.dialog) << c.window;
    }
}

TEST(MosaroModalPresentationTest, scrimKeepsTheTokenColourWithTheFormsAlpha)
{
    for (const bool isDark : {false, true}) {
        const QColor token = MosaroColorTokens::resolve(isDark).scrim();
        const QColor dialog = MosaroModalPresentation::scrimColor(isDark, false);
        const QColor sheet = MosaroModalPresentation::scrimColor(isDark, true);
        // rgb() leaves the alpha out, so this compares the colour alone; the alpha is checked
        // below, within one step of 8 bits to allow for rounding.
        EXPECT_EQ(dialog.rgb(), token.rgb());
        EXPECT_EQ(sheet.rgb(), token.rgb());
        EXPECT_NEAR(dialog.alphaF(), 0.40, 1.0 / 255);
        EXPECT_NEAR(sheet.alphaF(), 0.45, 1.0 / 255);
    }
}
