#include "features/settings/constants/settings_ui_layout_constants.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

TEST(SettingsUiLayoutConstantsTest, listPaddingSitsTwentyBelowTheTopInsetAndKeepsTheSidesAtEight)
{
    struct Case {
        const char *name;
        EdgeInsets safeArea;
        EdgeInsets expected;
    };
    const Case cases[] = {
        // The desktop: no insets; the bottom still gets the least scroll padding.
        {"NoInsets", EdgeInsets(), EdgeInsets(8, 20, 8, 32)},
        // A page under its top bar on a narrow window starts 20 below the bar.
        {"UnderTopBar", EdgeInsets(0, 56, 0, 0), EdgeInsets(8, 76, 8, 32)},
        {"PhoneWithHomeIndicator", EdgeInsets(0, 47, 0, 34), EdgeInsets(8, 67, 8, 66)},
        // Side insets are the page's own business: the list keeps its 8.
        {"SideInsetsLeftAlone", EdgeInsets(44, 0, 44, 21), EdgeInsets(8, 20, 8, 53)},
    };
    for (const Case &c : cases) {
        const EdgeInsets padding = SettingsUiLayoutConstants::listScrollPaddingOf(c.safeArea);
        EXPECT_EQ(padding, c.expected) << c.name << ": " << padding.left() << " " << padding.top() << " " << padding.right()
                                       << " " << padding.bottom();
    }
}

} // namespace
} // namespace quorvalin
