/*
 * Pins the offset beyond which the scroll-to-top button appears, its opacity and scale in both
 * states, and its gaps and icon colour.
 */
#include "common/constants/scroll_to_top_constants.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvalin {
namespace {

TEST(ScrollToTopConstants, TheButtonShowsOnlyBeyondOneHundredTwentyEightPixels)
{
    struct Case {
        double offset;
        bool shows;
    };
    // 128 itself still hides the button, so the comparison is strict; a negative offset hides it
    // too.
    const std::vector<Case> cases{{-40, false}, {0, false}, {127.9, false}, {128, false}, {128.1, true}, {129, true}, {5000, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(ScrollToTopConstants::showsButton(c.offset), c.shows);
        EXPECT_DOUBLE_EQ(ScrollToTopConstants::buttonOpacity(c.shows), c.shows ? 1 : 0);
        EXPECT_DOUBLE_EQ(ScrollToTopConstants::buttonScale(c.shows), c.shows ? 1 : 0.85);
    }
}

TEST(ScrollToTopConstants, TheButtonSitsTwelveAboveTheSafeArea)
{
    EXPECT_DOUBLE_EQ(ScrollToTopConstants::bottomGap(0), 12);
    // The safe area is added to the fixed gap: 34 + 12 = 46.
    EXPECT_DOUBLE_EQ(ScrollToTopConstants::bottomGap(34), 46);
    EXPECT_DOUBLE_EQ(ScrollToTopConstants::edgeGap(), 12);
    EXPECT_EQ(ScrollToTopConstants::iconColor(), QColor(0x2E, 0x45, 0x68));
}

} // namespace
} // namespace quorvalin
