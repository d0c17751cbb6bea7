/*
 * Checks the sizing rules of sheets, dialogs and form frames as plain arithmetic. The functions
 * are static and take window sizes, insets and options as arguments, so no window has to be
 * opened. The tables hold results worked out by hand, mostly at the points where a minimum, a
 * maximum or the window itself takes over.
 */
#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_form_sheet_frame_layout.h"
#include "common/widgets/app_kit_dialog.h"

#include <QVariantMap>

#include <gtest/gtest.h>

#include <limits>

using namespace quorvalin;

TEST(AppAdaptiveSheetTest, sideSheetWidthFollowsTheWindowWithinItsLimits)
{
    struct Case {
        double windowWidth;
        AppAdaptiveSheetOptions options;
        double expected;
    };
    AppAdaptiveSheetOptions wide;
    wide.sideSheetMaxWidth = 600;
    wide.sideSheetWidthFactor = 0.5;
    AppAdaptiveSheetOptions minAboveMax;
    minAboveMax.sideSheetMinWidth = 500;
    minAboveMax.sideSheetMaxWidth = 400;
    // With the defaults 700 * 0.46 = 322 stands, 600 gives 276 and rises to 320, and 1000 gives
    // 460 and drops to 420. At 300 even the minimum is wider than the window, so the window width
    // wins.
    const Case cases[] = {
        {700, {}, 322}, {600, {}, 320}, {1000, {}, 420}, {300, {}, 300}, {1280, {}, 420},
        {1000, wide, 500}, {1400, wide, 600},
        // A minimum above the maximum gives way to it.
        {800, minAboveMax, 400},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(AppAdaptiveSheet::resolveSideSheetWidth(c.windowWidth, c.options), c.expected) << c.windowWidth;
}

TEST(AppAdaptiveSheetTest, bottomSheetHeightLeavesTheKeyboardOut)
{
    struct Case {
        double windowHeight;
        double keyboardInset;
        double available;
    };
    // The keyboard is subtracted and the result stops at 0, as for 800 - 900. A negative inset
    // counts as no keyboard.
    const Case cases[] = {{800, 0, 800}, {800, 300, 500}, {800, 900, 0}, {800, -20, 800}, {0, 0, 0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(AppAdaptiveSheet::availableBottomSheetHeight(c.windowHeight, c.keyboardInset), c.available)
            << c.windowHeight << " " << c.keyboardInset;
    // The ratio applies to what the keyboard leaves: (800 - 300) * 0.9 = 450.
    EXPECT_DOUBLE_EQ(AppAdaptiveSheet::bottomSheetMaxHeight(800, 300, {}), 450);
    EXPECT_DOUBLE_EQ(AppAdaptiveSheet::bottomSheetMaxHeight(800, 0, {{"bottomSheetMainAxisMaxRatio", 0.75}}), 600);
}

TEST(AppAdaptiveSheetTest, optionsKeepTheirDefaultsWhereTheCallerGivesNothingUsable)
{
    // Text that is no number and infinity each fall back to the default of their own key, without
    // spoiling the valid 480 beside them.
    const AppAdaptiveSheetOptions options = AppAdaptiveSheetOptions::fromVariantMap(
        {{"sideSheetMaxWidth", 480}, {"sideSheetMinWidth", "wide"}, {"sideSheetWidthFactor", std::numeric_limits<double>::infinity()}});
    EXPECT_EQ(options.sideSheetMaxWidth, 480);
    EXPECT_EQ(options.sideSheetMinWidth, 320);
    EXPECT_EQ(options.sideSheetWidthFactor, 0.46);
    EXPECT_EQ(options.bottomSheetMainAxisMaxRatio, 0.9);
}

TEST(AppAdaptiveSheetTest, landscapeWindowsShowSideSheets)
{
    EXPECT_TRUE(AppAdaptiveSheet::isLandscape(1280, 800));
    EXPECT_FALSE(AppAdaptiveSheet::isLandscape(420, 860));
    // A square window is not landscape: the width must exceed the height.
    EXPECT_FALSE(AppAdaptiveSheet::isLandscape(600, 600));
    EXPECT_FALSE(AppAdaptiveSheet::isSideSheet(nullptr));
}

TEST(AppKitDialogTest, frameIsAsWideAsTheWindowAllowsWithin280To560)
{
    struct Case {
        double windowWidth;
        double expected;
    };
    // The window width less 48, held between 280 and 560: 400 gives 352, and 300 gives 252, which
    // rises to 280. At 100 the minimum still holds, although the frame is then wider than the
    // window.
    const Case cases[] = {{1280, 560}, {608, 560}, {400, 352}, {300, 280}, {100, 280}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(AppKitDialog::frameWidth(c.windowWidth), c.expected) << c.windowWidth;
}

TEST(AppFormSheetFrameLayoutTest, insetsKeepTheSafeAreaWhereTheFrameReservesIt)
{
    struct Case {
        const char *name;
        bool sideSheet;
        bool reserve;
        double safeArea;
        double keyboard;
        double bottom;
        double scrollInset;
    };
    // A reserving bottom sheet adds the safe area to its padding, 16 + 34 = 50, until an open
    // keyboard brings it back to 16. Without reserving, the padding is 0 and the scrolled content
    // carries the safe area instead, 28 + 34 = 62. Side sheets stay at 16 and 28 either way.
    const Case cases[] = {
        {"side sheet", true, true, 34, 0, 16, 28},
        {"side sheet, not reserving", true, false, 34, 0, 16, 28},
        {"bottom sheet reserving", false, true, 34, 0, 50, 28},
        {"bottom sheet reserving, keyboard up", false, true, 34, 300, 16, 28},
        {"bottom sheet not reserving", false, false, 34, 0, 0, 62},
        {"desktop bottom sheet", false, true, 0, 0, 16, 28},
    };
    for (const Case &c : cases) {
        const AppFormSheetFrameLayout layout = AppFormSheetFrameLayout::of(c.sideSheet, c.reserve, c.safeArea, c.keyboard);
        EXPECT_EQ(layout.left, 16) << c.name;
        EXPECT_EQ(layout.top, 16) << c.name;
        EXPECT_EQ(layout.right, 16) << c.name;
        EXPECT_EQ(layout.bottom, c.bottom) << c.name;
        EXPECT_EQ(layout.scrollBottomInset, c.scrollInset) << c.name;
    }
}
