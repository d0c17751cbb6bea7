/*
 * Checks the small pure functions that decide how dashboard lists look: dividers and place of a
 * row in its block, padding, header case, the tint under the pointer, and when a window counts as
 * a phone held sideways. None of them needs a window or an application object here; each test
 * passes plain values and compares the answers.
 */
#include "features/dashboard/widgets/dashboard_list_layout.h"
#include "features/dashboard/widgets/veded_dashboard_constants.h"

#include "common/constants/app_ui_color_constants.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <vector>

namespace quorvalin {
namespace {

// Holds the three answers for one row; the defaulted comparison lets whole blocks be compared as
// vectors.
struct GroupedRowFlags {
    bool showDivider;
    bool isFirst;
    bool isLast;
    friend bool operator==(const GroupedRowFlags &, const GroupedRowFlags &) = default;
};

TEST(DashboardListLayout, RowsOfABlockKnowTheirPlace)
{
    // Asks the functions about each row of a block with count rows, top to bottom.
    const auto flagsOf = [](int count) {
        std::vector<GroupedRowFlags> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({DashboardListLayout::showsDivider(i, count), DashboardListLayout::isFirstRow(i),
                            DashboardListLayout::isLastRow(i, count)});
        return rows;
    };
    // One row: no divider, first and last.
    EXPECT_EQ(flagsOf(1), (std::vector<GroupedRowFlags>{{false, true, true}}));
    // Three rows: dividers under rows 0 and 1 only.
    EXPECT_EQ(flagsOf(3), (std::vector<GroupedRowFlags>{{true, true, false}, {true, false, false}, {false, false, true}}));
    EXPECT_EQ(flagsOf(2), (std::vector<GroupedRowFlags>{{true, true, false}, {false, false, true}}));
}

TEST(DashboardListLayout, TrailingPaddingIsSixUnlessGiven)
{
    // An empty variant and one holding a null pointer both mean that nothing was given, hence 6. A
    // given 0 is a value and stays 0.
    const std::vector<std::pair<QVariant, double>> cases{
        {QVariant(), 6}, {QVariant::fromValue(nullptr), 6}, {QVariant(0), 0}, {QVariant(16.0), 16}, {QVariant(2.5), 2.5},
    };
    for (const auto &[given, padding] : cases)
        EXPECT_DOUBLE_EQ(DashboardListLayout::rowTrailingPadding(given), padding) << given.toString().toStdString();
}

TEST(DashboardListLayout, TitleCaseWinsOverUpperCase)
{
    using Case = DashboardListLayout::HeaderCase;
    EXPECT_EQ(DashboardListLayout::headerCase(false, false), Case::Plain);
    EXPECT_EQ(DashboardListLayout::headerCase(true, false), Case::Upper);
    EXPECT_EQ(DashboardListLayout::headerCase(false, true), Case::Title);
    // Both flags may be set at once; title case is then used.
    EXPECT_EQ(DashboardListLayout::headerCase(true, true), Case::Title);
}

TEST(DashboardListLayout, RowInkShowsOnlyUnderThePointerAndDoublesWhenPressed)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        // The expected opacity at rest under the pointer is 0.05 in light mode and 0.08 in dark;
        // pressed it is 0.10 and 0.16.
        const double hover = dark ? 0.08 : 0.05;
        // Alpha is kept in 8 bits; doubling a rounded alpha may be off by one and a half steps.
        constexpr double kAlphaStep = 1.5 / 255;
        EXPECT_EQ(DashboardListLayout::rowInk(dark, false, false).alpha(), 0);
        const QColor hovered = DashboardListLayout::rowInk(dark, true, false);
        EXPECT_NEAR(hovered.alphaF(), hover, kAlphaStep);
        // rgb() leaves the alpha out, so this compares the colour alone with that of the primary
        // text.
        EXPECT_EQ(hovered.rgb(), AppUiColorConstants::textPrimary(dark).rgb());
        EXPECT_NEAR(DashboardListLayout::rowInk(dark, true, true).alphaF(), 2 * hover, kAlphaStep);
        // Pressed without hover gives the same doubled tint, so a press shows even when no pointer
        // hovers.
        EXPECT_NEAR(DashboardListLayout::rowInk(dark, false, true).alphaF(), 2 * hover, kAlphaStep);
    }
}

TEST(VededDashboardConstants, PhoneLandscapeIsAShortWideWindow)
{
    struct Case {
        double width;
        double height;
        bool phoneLandscape;
    };
    // Two conditions have to hold: a height under 600 and a width greater than the height. 700 x
    // 600 fails the first by one pixel, 500 x 599 fails the second, and the square 500 x 500 shows
    // that equal sides are not enough. A wide desktop window of 1280 x 599 counts as well.
    const std::vector<Case> cases{
        {599, 500, true}, {600, 500, true}, {700, 600, false}, {700, 599, true}, {500, 599, false}, {844, 390, true},
        {390, 844, false}, {500, 500, false}, {1280, 800, false}, {1280, 599, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VededDashboardConstants::isPhoneLandscape(c.width, c.height), c.phoneLandscape)
            << c.width << " x " << c.height;
}

} // namespace
} // namespace quorvalin
