/*
 * Pins the arithmetic of small layout helpers: text scale, count box width, stat tile grid and the
 * badge under a segment. The helpers are called as plain functions with numbers, so no window or
 * QML engine is needed. The expected values are worked out by hand and include the borders where a
 * rule switches. A change to a gap, minimum or rounding in a helper therefore shows up here as a
 * changed number.
 */
#include "common/mosaro/mosaro_badge_under_segment_layout.h"
#include "common/mosaro/mosaro_list_count_box_layout.h"
#include "common/mosaro/mosaro_stat_tile_grid_layout.h"
#include "common/mosaro/mosaro_text_fit.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <limits>

using namespace quorvalin;

namespace {

// Stands for a width without limit: text then keeps scale 1, and a badge is not placed.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();

} // namespace

// The scale is available / natural, capped at 1: 100 / 200 gives 0.5, while 100 / 80 would enlarge
// and stays at 1. Empty text keeps 1, and no space at all gives 0.
TEST(MosaroLayoutRulesTest, textShrinksUniformlyButNeverGrows)
{
    const struct {
        double natural;
        double available;
        double scale;
    } cases[] = {
        {200, 100, 0.5},
        {80, 100, 1},
        {100, 100, 1},
        {100, kUnbounded, 1},
        {0, 50, 1},
        {100, 0, 0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(MosaroTextFit::shrinkScale(c.natural, c.available), c.scale) << c.natural << " in " << c.available;
}

// The expected widths are the digits plus 24, rounded up to whole pixels, with 44 as the minimum:
// 9 + 24 = 33 becomes 44, 20.2 + 24 = 44.2 becomes 45, and 44.5 + 24 = 68.5 becomes 69.
TEST(MosaroLayoutRulesTest, theCountBoxIsAtLeast44AndGrowsWithItsDigits)
{
    const struct {
        double digitsWidth;
        double width;
    } cases[] = {
        {9, 44},     // "7"
        {20, 44},    // exactly filled
        {20.2, 45},  // whole pixels
        {44.5, 69},  // "12345"
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(MosaroListCountBoxLayout::widthFor(c.digitsWidth), c.width) << c.digitsWidth;
}

TEST(MosaroLayoutRulesTest, statTilesPairUpAndALastTileKeepsHalfTheWidth)
{
    // With a gap of 8, each column is (308 - 8) / 2 = 150 wide and the second starts at 158. Both
    // tiles of a row take the taller height, 100, so the third starts at 100 + 8 = 108.
    const QList<QRectF> rects = MosaroStatTileGridLayout::place(308, {80, 100, 90});
    ASSERT_EQ(rects.size(), 3);
    EXPECT_EQ(rects[0], QRectF(0, 0, 150, 100));
    EXPECT_EQ(rects[1], QRectF(158, 0, 150, 100));
    EXPECT_EQ(rects[2], QRectF(0, 108, 150, 90));
    // 100 for the first row, 8 for the gap and 90 for the last: there is no gap below the last
    // row.
    EXPECT_DOUBLE_EQ(MosaroStatTileGridLayout::totalHeight(308, {80, 100, 90}), 198);

    // Columns are (208 - 8) / 2 = 100 wide. The first row is 60 high, so the second starts at 68
    // and both its tiles become 70 high.
    const QList<QRectF> four = MosaroStatTileGridLayout::place(208, {60, 50, 40, 70});
    ASSERT_EQ(four.size(), 4);
    EXPECT_EQ(four[2], QRectF(0, 68, 100, 70));
    EXPECT_EQ(four[3], QRectF(108, 68, 100, 70));
    EXPECT_TRUE(MosaroStatTileGridLayout::place(300, {}).isEmpty());
    EXPECT_DOUBLE_EQ(MosaroStatTileGridLayout::totalHeight(300, {}), 0);
}

TEST(MosaroLayoutRulesTest, aBadgeStandsCentredUnderItsSegmentButInsideTheRow)
{
    // Two gaps of 6 leave 288 for three segments, 96 each. The third starts at 2 * (96 + 6) = 204,
    // so its centre is 204 + 48 = 252.
    EXPECT_DOUBLE_EQ(MosaroBadgeUnderSegmentLayout::segmentWidth(300, 3), 96);
    EXPECT_DOUBLE_EQ(MosaroBadgeUnderSegmentLayout::segmentCenter(300, 2, 3), 252);
    const struct {
        const char *name;
        double rowWidth;
        double badgeWidth;
        int index;
        int count;
        // The centre minus half the badge, kept between 0 and rowWidth - badgeWidth. The third
        // badge would start at 252 - 60 = 192 and is pulled back to 300 - 120 = 180; the first
        // would start at -12 and becomes 0. For a badge wider than the row the upper limit is
        // negative, and 0 must win.
        double left;
    } cases[] = {
        {"third of three, pulled back to the edge", 300, 120, 2, 3, 180},
        {"middle of three, centred", 300, 120, 1, 3, 90},
        {"first of three, pulled forward to 0", 300, 120, 0, 3, 0},
        {"as wide as the row", 300, 300, 2, 3, 0},
        {"wider than the row", 300, 420, 1, 3, 0},
        {"one segment", 200, 80, 0, 1, 60},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(MosaroBadgeUnderSegmentLayout::badgeLeft(c.rowWidth, c.badgeWidth, c.index, c.count), c.left)
            << c.name;
}

TEST(MosaroLayoutRulesTest, theBadgeSlotPlacesNothingWithoutBadgeBoundOrSegments)
{
    EXPECT_TRUE(MosaroBadgeUnderSegmentLayout::placesBadge(true, 300, 3));
    EXPECT_FALSE(MosaroBadgeUnderSegmentLayout::placesBadge(false, 300, 3));
    EXPECT_FALSE(MosaroBadgeUnderSegmentLayout::placesBadge(true, kUnbounded, 3));
    EXPECT_FALSE(MosaroBadgeUnderSegmentLayout::placesBadge(true, 300, 0));
}

TEST(MosaroLayoutRulesTest, theRateBadgeShowsOnlyForAForeignCurrencyWithRateAndLanguage)
{
    const QStringList codes{QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EUR")};
    const struct {
        const char *name;
        const char *selected;
        // A QVariant, so that a case can hold a missing value, a null or text. A variant made from
        // nullptr counts as valid, so testing validity alone would not catch it.
        QVariant rate;
        const char *language;
        bool shown;
    } cases[] = {
        {"USD with rate and language", "USD", 46.2, "tr", true},
        {"EUR with rate and language", "EUR", 50.1, "en", true},
        {"TL with a rate", "TL", 1.0, "tr", false},
        {"USD without rate", "USD", QVariant(), "tr", false},
        {"USD with a null rate", "USD", QVariant::fromValue(nullptr), "tr", false},
        {"USD without language", "USD", 46.2, "", false},
        {"a code that is no segment", "GBP", 55.0, "tr", false},
        {"USD with a rate that is no number", "USD", QStringLiteral("many"), "tr", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MosaroBadgeUnderSegmentLayout::showsRateBadge(codes, QString::fromLatin1(c.selected), c.rate,
                                                                QString::fromLatin1(c.language)),
                  c.shown)
            << c.name;
}
