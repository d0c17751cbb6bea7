/*
 * Checks the rules for moving between periods: the step a swipe makes, where the titles slide, and
 * the key that identifies a title block.
 */
#include "common/mosaro/mosaro_period_nav_rules.h"

#include <gtest/gtest.h>

using namespace quorvalin;

// The speed limit of 48 is inclusive on both sides, and the sign flips: a throw to the left
// (negative) steps forward by 1.
TEST(MosaroPeriodNavRulesTest, aQuickEnoughSwipeStepsTheWayItWasThrown)
{
    const struct {
        double velocityX;
        int step;
    } cases[] = {
        {-48, 1},  {-600, 1}, {-47.9, 0}, {0, 0}, {47.9, 0}, {48, -1}, {900, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MosaroPeriodNavRules::swipeStep(c.velocityX), c.step) << c.velocityX;
}

// The new title starts at step * width and the old one ends at the opposite value, so both move in
// the same direction.
TEST(MosaroPeriodNavRulesTest, theNewTitleComesFromTheSideOfTheStepAndTheOldLeavesToTheOther)
{
    EXPECT_DOUBLE_EQ(MosaroPeriodNavRules::enteringStartX(1, 200), 200);
    EXPECT_DOUBLE_EQ(MosaroPeriodNavRules::leavingEndX(1, 200), -200);
    EXPECT_DOUBLE_EQ(MosaroPeriodNavRules::enteringStartX(-1, 200), -200);
    EXPECT_DOUBLE_EQ(MosaroPeriodNavRules::leavingEndX(-1, 200), 200);
}

TEST(MosaroPeriodNavRulesTest, theTitleBlockIsKnownByTitleAndTrimmedSubtitle)
{
    // A blank subtitle adds no line break, so the key equals that of a title without a subtitle.
    EXPECT_EQ(MosaroPeriodNavRules::blockKey("March 2026", "  "), "March 2026");
    EXPECT_EQ(MosaroPeriodNavRules::blockKey("March 2026", " 12 orders "), "March 2026\n12 orders");
    EXPECT_NE(MosaroPeriodNavRules::blockKey("Week 12", "a"), MosaroPeriodNavRules::blockKey("Week 12", "b"));
}
