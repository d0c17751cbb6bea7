/*
 * Checks the leading inset of a tab root title: 36 when it has to clear the title corner, 16 when
 * it does not.
 */
#include "common/mosaro/mosaro_app_bar_layout.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(MosaroAppBarLayoutTest, theTabRootTitleKeepsTheTitleCornerClearOnlyWhenAsked)
{
    struct Case {
        bool clearsTitleCorner;
        double inset;
    };
    const Case cases[] = {{true, 36}, {false, 16}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(MosaroAppBarLayout::tabRootLeadingInset(c.clearsTitleCorner), c.inset) << c.clearsTitleCorner;
}
