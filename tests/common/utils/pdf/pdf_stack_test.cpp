/*
 * Checks where blocks land when they are stacked in a row or a column. Probe blocks note the
 * position they are painted at, so the tests compare coordinates instead of pixels.
 */
#include "common/utils/pdf/pdf_stack.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// A block that records where it was painted.
PdfBlock pdfStackProbe(double width, double height, QList<QPointF> &seen)
{
    // The list is held by reference and must outlive the block.
    return PdfBlock(width, height, [&seen](QPainter &, QPointF topLeft) { seen.append(topLeft); });
}

void pdfStackPaint(const PdfBlock &block)
{
    // The tiny image is enough although painting starts at (100, 200), since probes draw nothing.
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter painter(&image);
    block.paint(painter, QPointF(100, 200));
}

TEST(PdfStackTest, ARowPlacesBlocksSideBySideAlignedAsAsked)
{
    // Across, 100 + 10 + 4 = 114 and 114 + 16 + 4 = 134. Down, centring in the height of 20 moves
    // the blocks by 5, 0 and 7.
    const struct {
        Qt::Alignment alignment;
        QList<QPointF> expected;
    } cases[] = {{Qt::AlignTop, {{100, 200}, {114, 200}, {134, 200}}},
                 {Qt::AlignVCenter, {{100, 205}, {114, 200}, {134, 207}}},
                 {Qt::AlignBottom, {{100, 210}, {114, 200}, {134, 214}}}};
    for (const auto &c : cases) {
        QList<QPointF> seen;
        const PdfBlock row = PdfStack::row({pdfStackProbe(10, 10, seen), pdfStackProbe(16, 20, seen), pdfStackProbe(5, 6, seen)}, 4, c.alignment);
        EXPECT_DOUBLE_EQ(row.width(), 10 + 4 + 16 + 4 + 5);
        EXPECT_DOUBLE_EQ(row.height(), 20);
        pdfStackPaint(row);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(PdfStackTest, AColumnPutsEachGapAfterItsBlockAndNoneAfterTheLast)
{
    QList<QPointF> seen;
    // The last gap, 99, is ignored. Right alignment moves the narrower blocks by 40 - 20 = 20 and
    // 40 - 10 = 30.
    const PdfBlock column = PdfStack::column(40, {pdfStackProbe(40, 10, seen), pdfStackProbe(20, 5, seen), pdfStackProbe(10, 5, seen)},
                                             {3, 2, 99}, Qt::AlignRight);
    EXPECT_DOUBLE_EQ(column.height(), 10 + 3 + 5 + 2 + 5);
    pdfStackPaint(column);
    EXPECT_EQ(seen, (QList<QPointF>{{100, 200}, {120, 213}, {130, 220}}));
}

} // namespace
} // namespace quorvalin
