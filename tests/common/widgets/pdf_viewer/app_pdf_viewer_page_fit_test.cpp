/*
 * Holds worked values for the viewer's geometry, which is static functions without a window or
 * clock. A scale fits the page to a view, by the width in a tall one and by the height below the
 * inset in others, with 4% left free; a centre then places the page at a given scale. The layout
 * test covers the stacked column that supplies such page rectangles.
 */
#include "common/widgets/pdf_viewer/app_pdf_viewer_page_fit.h"

#include "common/widgets/pdf_viewer/app_pdf_viewer_layout.h"

#include <gtest/gtest.h>

#include <QRectF>
#include <QSizeF>

using namespace quorvalin;

namespace {

const QRectF kPdfFitA4(8, 8, 595, 842);

} // namespace

TEST(AppPdfViewerPageFitTest, fitsTheWidthOfATallWindowAndTheRoomBelowTheInsetOfAWideOne)
{
    const struct {
        const char *name;
        QRectF page;
        QSizeF view;
        double inset;
        double scale;
    } rows[] = {
        {"tall window fits the width", kPdfFitA4, {400, 800}, 72, 400.0 / 595 * 0.96},
        {"the inset does not matter in a tall window", kPdfFitA4, {400, 800}, 300, 400.0 / 595 * 0.96},
        {"wide window fits the height below the inset", kPdfFitA4, {1280, 800}, 72, (800.0 - 72) / 842 * 0.96},
        {"a square window counts as wide", kPdfFitA4, {800, 800}, 72, (800.0 - 72) / 842 * 0.96},
        {"an inset over the height leaves one pixel", kPdfFitA4, {1280, 800}, 900, 1.0 / 842 * 0.96},
        {"an empty page counts as one unit", QRectF(0, 0, 0, 0), {1280, 800}, 0, 800 * 0.96},
        {"an empty view counts as one pixel", kPdfFitA4, {0, 0}, 0, 1.0 / 842 * 0.96},
    };
    // The tall row gives 400 / 595 × 0.96 ≈ 0.645 and the wide one 728 / 842 × 0.96 ≈ 0.830. The
    // room and the page height are raised to at least 1 before dividing: an inset of 900 leaves
    // −100, counted as 1.
    for (const auto &row : rows)
        EXPECT_DOUBLE_EQ(AppPdfViewerPageFit::scaleForPage(row.page, row.view, row.inset), row.scale) << row.name;
}

TEST(AppPdfViewerPageFitTest, layoutFitsTheNamedPageOrElseTheWholeDocument)
{
    const AppPdfViewerLayout layout = AppPdfViewerLayout::stacked({QSizeF(595, 842), QSizeF(842, 595)}, 8);
    const QSizeF view(1280, 800);
    // Page numbers start at 1. Page two gives 728 / 595 × 0.96 ≈ 1.175; the document, 858 × 1461,
    // gives about 0.478.
    const double pageTwo = AppPdfViewerPageFit::scaleForPage(layout.page(2), view, 72);
    const double whole = AppPdfViewerPageFit::scaleForPage(QRectF(QPointF(), layout.documentSize), view, 72);
    const struct {
        const char *name;
        std::optional<AppPdfViewerLayout> layout;
        std::optional<int> page;
        double scale;
    } rows[] = {
        {"no layout", std::nullopt, 1, 1},
        {"second page", layout, 2, pageTwo},
        {"no page", layout, std::nullopt, whole},
        {"page 0 is no page", layout, 0, whole},
        {"a page past the end", layout, 3, whole},
    };
    for (const auto &row : rows)
        EXPECT_DOUBLE_EQ(AppPdfViewerPageFit::scaleForLayout(row.layout, row.page, view, 72), row.scale) << row.name;
    // If the two were equal, the rows above could not tell a page fit from the fallback.
    EXPECT_NE(pageTwo, whole);
}

TEST(AppPdfViewerPageFitTest, tallPageShowsFromItsTopBelowTheInsetAndAShortOneIsCentredBelowIt)
{
    const struct {
        const char *name;
        QSizeF view;
        double inset;
        double scale;
        QPointF centre;
    } rows[] = {
        // 842 × 1 exceeds 800 − 72: the page top sits at the inset.
        {"tall page", {1280, 800}, 72, 1, {8 + 297.5, 8 + (400.0 - 72)}},
        {"tall page zoomed", {1280, 800}, 72, 2, {8 + 297.5, 8 + (400.0 - 72) / 2}},
        // 842 × 0.5 fits in 728: centred in the room below the inset.
        {"short page", {1280, 800}, 72, 0.5, {8 + 297.5, 8 + 421 - 72 / (2 * 0.5)}},
        {"a scale of 0 counts as 1", {1280, 800}, 72, 0, {8 + 297.5, 8 + (400.0 - 72)}},
        {"a negative scale counts as 1", {1280, 800}, 72, -3, {8 + 297.5, 8 + (400.0 - 72)}},
    };
    for (const auto &row : rows) {
        // Seen in the view, the tall page's top is at (8 − 336) × 1 + 400 = 72, the inset; the
        // short page's middle is at (429 − 357) × 0.5 + 400 = 436, halfway between 72 and 800.
        const QPointF centre = AppPdfViewerPageFit::zoomCenterForPage(kPdfFitA4, row.view, row.inset, row.scale);
        EXPECT_DOUBLE_EQ(centre.x(), row.centre.x()) << row.name;
        EXPECT_DOUBLE_EQ(centre.y(), row.centre.y()) << row.name;
    }
}

TEST(AppPdfViewerLayoutTest, stacksPagesInOneColumnCentredAcrossTheWidestWithMarginsAround)
{
    const AppPdfViewerLayout layout = AppPdfViewerLayout::stacked({QSizeF(100, 200), QSizeF(300, 50)}, 8);
    ASSERT_EQ(layout.pageCount(), 2);
    // The narrow page is moved in by (300 − 100) / 2 = 100; its height and the gap after it put
    // the second page at 216.
    EXPECT_EQ(layout.page(1), QRectF(8 + 100, 8, 100, 200));
    EXPECT_EQ(layout.page(2), QRectF(8, 8 + 200 + 8, 300, 50));
    EXPECT_EQ(layout.documentSize, QSizeF(300 + 16, 8 + 200 + 8 + 50 + 8));
    EXPECT_FALSE(layout.hasPage(0));
    EXPECT_FALSE(layout.hasPage(3));
}
