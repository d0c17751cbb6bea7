/*
 * Checks two static helpers of the sheet for overriding a thickness: one turns a kind number and a
 * layer index into a target, or into nothing, and the other decides whether a tile's thickness is
 * the current one.
 */
#include "features/calculator/widgets/thickness_override_sheet.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

TEST(ThicknessOverrideSheetTest, KindNumbersAndLayerIndexesGiveTargets)
{
    struct Case {
        int kind;
        int layerIndex;
        std::optional<ThicknessComponentTarget> expected;
    };
    // The index matters for kind 1 alone: roof and base ignore it, so roof with index 3 is still
    // the roof.
    const Case cases[] = {
        {0, -1, ThicknessComponentTarget::roof()},
        {0, 3, ThicknessComponentTarget::roof()},
        {2, -1, ThicknessComponentTarget::base()},
        {1, 0, ThicknessComponentTarget::wallLayer(0)},
        {1, 2, ThicknessComponentTarget::wallLayer(2)},
        // A wall layer without its index, or no kind at all: nothing to override.
        {1, -1, std::nullopt},
        {3, 0, std::nullopt},
        {-1, 0, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThicknessOverrideSheet::targetOf(c.kind, c.layerIndex), c.expected) << c.kind << " " << c.layerIndex;
}

TEST(ThicknessOverrideSheetTest, ATileIsSelectedWithinAThousandthOfAMillimetre)
{
    EXPECT_TRUE(ThicknessOverrideSheet::isSelected(2.0, 2.0));
    // The pair 0.0009 and 0.0011 lies on either side of the limit of 0.001.
    EXPECT_TRUE(ThicknessOverrideSheet::isSelected(2.0, 2.0009));
    EXPECT_FALSE(ThicknessOverrideSheet::isSelected(2.0, 2.0011));
    EXPECT_FALSE(ThicknessOverrideSheet::isSelected(1.5, 2.0));
}
