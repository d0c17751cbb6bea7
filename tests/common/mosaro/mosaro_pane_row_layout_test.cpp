/*
 * Checks how many panes a row shows, which ones, and how wide they are. The capacity comes first,
 * then the index of the first visible pane, then the column widths, which may follow a hinge. The
 * tests feed in plain numbers, including zero, infinite and NaN widths that a row without a
 * settled size could report.
 */
#include "common/mosaro/mosaro_pane_row_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace quorvalin {
namespace {

struct ColumnCapacityCase {
    int panes;
    bool allowThree;
    double rowWidth;
    int expected;
};

// Three columns need three panes, permission and a finite width of at least 960; 959.9 is not
// rounded up. Infinity and NaN fall back to two, and an empty row still counts as one column.
TEST(MosaroPaneRowLayoutTest, ColumnCapacity)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const std::vector<ColumnCapacityCase> cases = {
        {0, true, 1200, 1},  {1, true, 1200, 1},     {2, true, 1200, 2},      {3, true, 960, 3},
        {3, true, 959, 2},   {3, true, 959.9, 2},    {4, true, 960, 3},       {3, false, 1200, 2},
        {3, true, infinity, 2}, {3, true, std::numeric_limits<double>::quiet_NaN(), 2},
    };
    for (const ColumnCapacityCase &c : cases)
        EXPECT_EQ(MosaroPaneRowLayout::columnCapacity(c.panes, c.allowThree, c.rowWidth), c.expected)
            << c.panes << " panes, three " << c.allowThree << ", width " << c.rowWidth;
}

TEST(MosaroPaneRowLayoutTest, OnlyTheLastPanesShow)
{
    // The first visible index is panes minus capacity, here 4 - 3 = 1, and never below 0, as the
    // empty row shows.
    EXPECT_EQ(MosaroPaneRowLayout::firstVisiblePane(4, 3), 1);
    EXPECT_EQ(MosaroPaneRowLayout::firstVisiblePane(2, 2), 0);
    EXPECT_EQ(MosaroPaneRowLayout::firstVisiblePane(3, 1), 2);
    EXPECT_EQ(MosaroPaneRowLayout::firstVisiblePane(0, 1), 0);
}

TEST(MosaroPaneRowLayoutTest, TwoColumnsSplitAtASyntheticHinge)
{
    AppShellMediaQuery query;
    query.size = QSizeF(1000, 900);
    AppShellDisplayFeature hinge;
    hinge.bounds = QRectF(500, 0, 20, 900);
    query.displayFeatures = {hinge};
    // The hinge puts the 1000-wide window in the fold mode; its 920-wide row (the rail takes
    // 80) splits 500 | 20 | 400.
    const std::optional<AppShellHingePaneSplit> split = MosaroPaneRowLayout::columnSplit(query, 2, 920);
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(split->leadingWidth(), 500);
    EXPECT_EQ(split->gapWidth(), 20);
    // What is left after the leading column and the gap: 920 - 500 - 20 = 400. The hinge counts
    // only for exactly two columns, so 3 and 1 get no split.
    EXPECT_EQ(MosaroPaneRowLayout::trailingColumnWidth(2, 2, 920, split), 400);
    EXPECT_FALSE(MosaroPaneRowLayout::columnSplit(query, 3, 920).has_value());
    EXPECT_FALSE(MosaroPaneRowLayout::columnSplit(query, 1, 920).has_value());
}

TEST(MosaroPaneRowLayoutTest, HiddenAndTrailingWidths)
{
    // 160 is both the default without a remembered width and the minimum, so 159.5 is raised and
    // 420 stays.
    EXPECT_EQ(MosaroPaneRowLayout::hiddenPaneWidth(std::nullopt), 160);
    EXPECT_EQ(MosaroPaneRowLayout::hiddenPaneWidth(159.5), 160);
    EXPECT_EQ(MosaroPaneRowLayout::hiddenPaneWidth(420), 420);
    // Only a finite width above 0 is worth remembering; 0 and infinity come from a row that has no
    // usable size.
    EXPECT_FALSE(MosaroPaneRowLayout::isRememberedWidth(0));
    EXPECT_FALSE(MosaroPaneRowLayout::isRememberedWidth(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(MosaroPaneRowLayout::isRememberedWidth(0.5));

    EXPECT_EQ(MosaroPaneRowLayout::trailingColumnWidth(1, 1, 900, std::nullopt), 0);
    EXPECT_EQ(MosaroPaneRowLayout::trailingColumnWidth(3, 3, 0, std::nullopt), 0);
    EXPECT_EQ(MosaroPaneRowLayout::trailingColumnWidth(3, 3, 1200, std::nullopt), 400);
    // The row is shared by the visible columns and not by all panes: 900 / 2 = 450 although there
    // are four.
    EXPECT_EQ(MosaroPaneRowLayout::trailingColumnWidth(4, 2, 900, std::nullopt), 450);
    // A split that leaves nothing after it falls back to the equal share.
    EXPECT_EQ(MosaroPaneRowLayout::trailingColumnWidth(2, 2, 900, AppShellHingePaneSplit(900, 0)), 450);
}

} // namespace
} // namespace quorvalin
