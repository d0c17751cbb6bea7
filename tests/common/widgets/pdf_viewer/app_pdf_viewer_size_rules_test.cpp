/*
 * Checks the sizing arithmetic of the PDF viewer with tables of plain numbers, so no window or
 * document is opened. Each test walks an array of rows, calls static functions of
 * AppPdfViewerSizeRules and adds the row's name or inputs to a failure. The tests share no state
 * and can run in any order.
 */
#include "common/widgets/pdf_viewer/app_pdf_viewer_size_rules.h"

#include <gtest/gtest.h>

#include <QMarginsF>
#include <QSizeF>

using namespace quorvalin;

TEST(AppPdfViewerSizeRulesTest, chromeInsetIsTheBarBelowThePaddingCappedAtHalfTheWindow)
{
    // With room to spare the inset is the padding plus 56: 24 gives 80. The cap is half the
    // height, so 150 gives 75 instead. A height of zero or less switches the cap off, which is why
    // -5 still gives 30 + 56 = 86.
    const struct {
        double padding;
        double windowHeight;
        double inset;
    } rows[] = {{0, 800, 56}, {24, 800, 80}, {0, 100, 50}, {24, 150, 75}, {0, 0, 56}, {30, -5, 86}};
    for (const auto &row : rows)
        EXPECT_DOUBLE_EQ(AppPdfViewerSizeRules::chromeTopInsetFor(row.padding, row.windowHeight), row.inset)
            << row.padding << " " << row.windowHeight;
}

TEST(AppPdfViewerSizeRulesTest, boundaryMarginLeavesHalfTheChromeInATallWindowAndAllOfItInAWideOne)
{
    // The margin is worked out in window units and then divided by the scale: at zoom 2 the top is
    // (56 + 8) / 2 = 32 and the other sides are 8 / 2 = 4. Treating an unusable scale as 1 avoids
    // a division by zero.
    const struct {
        const char *name;
        std::optional<double> scale;
        QSizeF window;
        QMarginsF margin;
    } rows[] = {
        {"tall window", 1, {400, 800}, QMarginsF(8, 28 + 8, 8, 8)},
        {"wide window", 1, {1280, 800}, QMarginsF(8, 56 + 8, 8, 8)},
        {"square window counts as wide", 1, {800, 800}, QMarginsF(8, 56 + 8, 8, 8)},
        {"document units at zoom 2", 2, {1280, 800}, QMarginsF(4, 32, 4, 4)},
        {"no scale counts as 1", std::nullopt, {400, 800}, QMarginsF(8, 36, 8, 8)},
        {"a scale of 0 counts as 1", 0, {400, 800}, QMarginsF(8, 36, 8, 8)},
        {"a negative scale counts as 1", -2, {1280, 800}, QMarginsF(8, 64, 8, 8)},
    };
    for (const auto &row : rows)
        EXPECT_EQ(AppPdfViewerSizeRules::boundaryMargin(row.scale, 56, row.window), row.margin) << row.name;
}

TEST(AppPdfViewerSizeRulesTest, zoomIsAwayFromTheFitOnlyBeyondFivePercentOfAPositiveReference)
{
    // The rows lie just inside and just outside the limit, 1.049 and 1.0501, since the exact
    // border would depend on floating-point rounding.
    const struct {
        double zoom;
        std::optional<double> reference;
        bool away;
    } rows[] = {
        {1.0, 1.0, false}, {1.049, 1.0, false}, {0.951, 1.0, false}, {1.0501, 1.0, true}, {0.9499, 1.0, true},
        {4.0, 2.0, true},  {2.0, std::nullopt, false}, {2.0, 0.0, false}, {2.0, -1.0, false},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(AppPdfViewerSizeRules::isAwayFromFit(row.zoom, row.reference), row.away)
            << row.zoom << " " << row.reference.value_or(-99);
        // For a positive reference the two answers must be opposites. For a reference of zero both
        // are false, hence the separate check at the end.
        if (row.reference && *row.reference > 0) {
            EXPECT_EQ(AppPdfViewerSizeRules::isAtFit(row.zoom, *row.reference), !row.away) << row.zoom;
        }
    }
    EXPECT_FALSE(AppPdfViewerSizeRules::isAtFit(0, 0));
}

TEST(AppPdfViewerSizeRulesTest, resizeKeepsAFittedViewFittedAndAZoomedOneWithinTheNewLimits)
{
    // A zoom that is not at the old fit is held between max(newFit / 2, 0.1) and 8: 0.6 with a new
    // fit of 2.0 rises to 1.0. When half the fit is itself above 8, as 20 / 2 = 10, the upper
    // limit wins.
    const struct {
        const char *name;
        double zoom;
        double oldFit;
        double newFit;
        double result;
    } rows[] = {
        {"at the fit", 1.0, 1.0, 1.5, 1.5},
        {"within the tolerance", 1.04, 1.0, 0.5, 0.5},
        {"zoomed keeps its zoom", 3.0, 1.0, 1.2, 3.0},
        {"zoomed out below half the new fit", 0.6, 1.0, 2.0, 1.0},
        {"half the fit never under 0.1", 0.05, 0.5, 0.1, 0.1},
        {"never over 8", 9.0, 1.0, 1.0, 8.0},
        {"a tiny page's half fit over 8 gives 8", 1.0, 2.0, 20.0, 8.0},
        {"no old fit counts as zoomed", 2.0, 0.0, 1.0, 2.0},
    };
    for (const auto &row : rows)
        EXPECT_DOUBLE_EQ(AppPdfViewerSizeRules::resizedZoom(row.zoom, row.oldFit, row.newFit), row.result) << row.name;
}

TEST(AppPdfViewerSizeRulesTest, doubleTapZoomsToTwiceTheFitWithinTheLimits)
{
    // The target respects the minimum but the settled zoom does not: a fit of 0.02 gives the
    // minimum 0.1 for the first and 2 × 0.02 = 0.04 for the second.
    const struct {
        double fit;
        double minimum;
        double target;
        double settled;
    } rows[] = {{1.0, 0.5, 2.0, 2.0}, {3.0, 1.5, 6.0, 6.0}, {5.0, 2.5, 8.0, 8.0}, {0.02, 0.1, 0.1, 0.04}};
    for (const auto &row : rows) {
        EXPECT_DOUBLE_EQ(AppPdfViewerSizeRules::doubleTapTarget(row.fit, row.minimum), row.target) << row.fit;
        EXPECT_DOUBLE_EQ(AppPdfViewerSizeRules::doubleTapSettledZoom(row.fit), row.settled) << row.fit;
    }
    EXPECT_DOUBLE_EQ(AppPdfViewerSizeRules::minimumScaleFor(1.0), 0.5);
    EXPECT_DOUBLE_EQ(AppPdfViewerSizeRules::minimumScaleFor(0.1), 0.1);
}
