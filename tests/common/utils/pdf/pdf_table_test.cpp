/*
 * Checks the two steps of a table layout: sharing the total width among the columns, then handing
 * each cell its inner width and making each row as tall as its tallest cell. Columns are given
 * either as plain ratios or as a mix of fixed and flexible ones. Cells take a callback for their
 * content, which lets the tests record the widths they receive.
 */
#include "common/utils/pdf/pdf_table.h"

#include <gtest/gtest.h>

#include <numeric>

namespace quorvalin {
namespace {

struct ColumnCase {
    double total;
    QList<double> ratios;
    QList<double> expected;
};

class PdfTableColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(PdfTableColumnTest, SharesTheWidthInTheRatiosExactly)
{
    const ColumnCase &c = GetParam();
    const QList<double> widths = PdfTable::columnWidths(c.total, c.ratios);
    ASSERT_EQ(widths.size(), c.expected.size());
    for (qsizetype index = 0; index < widths.size(); ++index)
        EXPECT_NEAR(widths.at(index), c.expected.at(index), 1e-9) << index;
    // Without columns the sum is 0, not the total, so the check on the sum applies only when there
    // are some.
    if (!widths.isEmpty()) {
        EXPECT_DOUBLE_EQ(std::accumulate(widths.begin(), widths.end(), 0.0), c.total);
    }
}

// A total of 515 over ratios adding up to 5.15 gives 100 for each unit, hence 300, 100 and 115.
// When all ratios are 0 the last column takes the whole width, so the sum still equals the total.
INSTANTIATE_TEST_SUITE_P(Ratios, PdfTableColumnTest,
                         ::testing::Values(ColumnCase{100, {48, 10, 10, 16, 16}, {48, 10, 10, 16, 16}},
                                           ColumnCase{515, {3, 1, 1.15}, {300, 100, 115}},
                                           ColumnCase{115, {5, 3.25, 3.25}, {50, 32.5, 32.5}},
                                           ColumnCase{60, {1}, {60}}, ColumnCase{60, {}, {}},
                                           ColumnCase{60, {0, 0}, {0, 60}}));

// The content fills whatever inner width it is given and has a fixed height. The padding adds 2
// above and 2 below, 4 to the height of a row.
PdfTableCell tableCell(double height, Qt::Alignment alignment = Qt::AlignTop)
{
    return {.content = [height](double inner) { return PdfBlock::space(inner, height); },
            .padding = QMarginsF(4, 2, 4, 2),
            .verticalAlignment = alignment};
}

TEST(PdfTableTest, EveryRowIsAsTallAsItsTallestCell)
{
    // The first row is set by its second cell, 30 + 4, and the second row by its third, 12 + 4,
    // which makes 50. The rule between rows adds no height.
    const PdfBlock table = PdfTable::layout(200, {1, 1, 2},
                                            {{tableCell(10), tableCell(30), tableCell(5)},
                                             {tableCell(8), tableCell(8, Qt::AlignVCenter), tableCell(12)}},
                                            {.rule = QColor(Qt::gray)});
    EXPECT_DOUBLE_EQ(table.width(), 200);
    EXPECT_DOUBLE_EQ(table.height(), (30 + 4) + (12 + 4));
}

TEST(PdfTableTest, CellsGetTheirColumnWidthLessPadding)
{
    QList<double> seen;
    const auto recording = [&seen](double inner) {
        seen.append(inner);
        return PdfBlock::space(inner, 1);
    };
    // The columns are 75 and 25 wide; less paddings of 10 and 5 that leaves 65 and 20. The exact
    // list also requires the content callback to run once for each cell, from left to right,
    // during layout itself.
    PdfTable::layout(100, {3, 1},
                     {{{.content = recording, .padding = QMarginsF(5, 0, 5, 0)},
                       {.content = recording, .padding = QMarginsF(2, 0, 3, 0)}}},
                     {});
    EXPECT_EQ(seen, (QList<double>{65, 20}));
}

struct FixedColumnCase {
    const char *name;
    double total;
    QList<PdfTableColumn> columns;
    QList<double> expected;
};

TEST(PdfTableTest, FixedColumnsKeepTheirPointsAndTheFlexibleOnesShareTheRest)
{
    // Flexible columns share what the fixed ones leave: 270 - 42 - 30 = 198. If the fixed ones
    // need too much they are served in order: of 50, the first takes 42, the second gets the last
    // 8 and the flexible one 0. A width of -5 counts as 0, so it does not add to the flexible
    // share.
    const FixedColumnCase cases[] = {
        {"the three-column sheet tables", 270, {PdfTableColumn::flexible(1), PdfTableColumn::fixed(42), PdfTableColumn::fixed(30)}, {198, 42, 30}},
        {"a fixed column first", 100, {PdfTableColumn::fixed(20), PdfTableColumn::flexible(3), PdfTableColumn::flexible(1)}, {20, 60, 20}},
        {"flexible only, as ratios", 90, {PdfTableColumn::flexible(1), PdfTableColumn::flexible(2)}, {30, 60}},
        {"fixed columns wider than the table are cut", 50, {PdfTableColumn::flexible(1), PdfTableColumn::fixed(42), PdfTableColumn::fixed(30)}, {0, 42, 8}},
        {"a negative width counts as none", 40, {PdfTableColumn::fixed(-5), PdfTableColumn::flexible(1)}, {0, 40}},
    };
    for (const FixedColumnCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<double> widths = PdfTable::columnWidths(c.total, c.columns);
        ASSERT_EQ(widths.size(), c.expected.size());
        for (qsizetype index = 0; index < widths.size(); ++index)
            EXPECT_NEAR(widths.at(index), c.expected.at(index), 1e-9) << index;
    }
}

TEST(PdfTableTest, CellsOfFixedColumnsGetTheirWidthLessPadding)
{
    QList<double> seen;
    const auto recording = [&seen](double inner) {
        seen.append(inner);
        return PdfBlock::space(inner, 1);
    };
    const PdfTableCell cell{.content = recording, .padding = QMarginsF(5, 0, 5, 0)};
    PdfTable::layout(200, {PdfTableColumn::flexible(1), PdfTableColumn::fixed(42), PdfTableColumn::fixed(30)}, {{cell, cell, cell}}, {});
    // The flexible column is 200 - 42 - 30 = 128 wide, and each cell loses 10 to its padding.
    EXPECT_EQ(seen, (QList<double>{118, 32, 20}));
}

} // namespace
} // namespace quorvalin
