/*
 * Checks spacing and corner rules with worked numbers: scroll padding around safe areas, skeleton
 * radii by height, and confirm sheet padding. Each function is called with plain values, so the
 * tests share no state.
 */
#include "common/constants/app_confirm_sheet_constants.h"
#include "common/constants/app_icon_popup_menu_constants.h"
#include "common/constants/app_ui_layout_constants.h"
#include "common/constants/skeleton_constants.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(AppUiLayoutConstantsTest, scrollPaddingAddsTheInsetsAndKeepsAtLeast32AtTheBottom)
{
    struct Case {
        EdgeInsets safeArea;
        EdgeInsets padding;
        EdgeInsets expected;
    };
    // Values run left, top, right, bottom. The bottom is the inset plus the larger of the padding
    // and 32: 20 + 32 = 52 for a padding of 8, but 20 + 40 = 60. The top simply adds, 24 + 10 =
    // 34, and the side insets of 30 are ignored.
    const Case cases[] = {
        {EdgeInsets(0, 0, 0, 20), EdgeInsets(4, 8, 6, 8), EdgeInsets(4, 8, 6, 52)},
        {EdgeInsets(0, 0, 0, 20), EdgeInsets(4, 8, 6, 40), EdgeInsets(4, 8, 6, 60)},
        {EdgeInsets(0, 0, 0, 0), EdgeInsets(0, 0, 0, 32), EdgeInsets(0, 0, 0, 32)},
        {EdgeInsets(30, 24, 30, 0), EdgeInsets(16, 10, 16, 0), EdgeInsets(16, 34, 16, 32)},
    };
    for (const Case &c : cases) {
        const EdgeInsets result = AppUiLayoutConstants::scrollPaddingWithTopInset(c.safeArea, c.padding);
        EXPECT_EQ(result, c.expected) << result.left() << " " << result.top() << " " << result.right() << " "
                                      << result.bottom();
    }
}

TEST(SkeletonConstantsTest, tallBlocksGetTheLargerRadiusFrom32)
{
    struct Case {
        double height;
        double radius;
    };
    // 31.9 and 32 sit on either side of the limit, and 32 itself already takes the larger radius.
    for (const Case &c : {Case{0, 6}, Case{31.9, 6}, Case{32, 8}, Case{120, 8}})
        EXPECT_EQ(SkeletonConstants::tallBlockBorderRadius(c.height), c.radius) << c.height;
}

TEST(AppConfirmSheetConstantsTest, bottomSheetsAddTheBottomViewPadding)
{
    // With false the view padding joins the bottom only, 16 + 34 = 50; with true the 34 has no
    // effect.
    EXPECT_EQ(AppConfirmSheetConstants::sheetPaddingOf(false, 34), EdgeInsets(16, 16, 16, 50));
    EXPECT_EQ(AppConfirmSheetConstants::sheetPaddingOf(true, 34), EdgeInsets::all(16));
    EXPECT_EQ(AppIconPopupMenuConstants::actionBorderRadius(), 10);
}
