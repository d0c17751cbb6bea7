/*
 * Paints the strip as two touching rectangles, one red and one navy; the colours are copied into
 * the paint closure, so the palette need not outlive the block.
 */
#include "features/order_revisions/utils/order_pdf_brand_bar.h"

namespace quorvalin {

namespace {

constexpr double kBrandBarHeight = 2.5;

} // namespace

PdfBlock OrderPdfBrandBar::layout(double width, const OrderPdfPalette &palette)
{
    const QColor red = palette.accentRed;
    const QColor navy = palette.navy;
    return PdfBlock(width, kBrandBarHeight, [width, red, navy](QPainter &painter, QPointF topLeft) {
        const double third = width / 3;
        painter.fillRect(QRectF(topLeft, QSizeF(third, kBrandBarHeight)), red);
        // Takes the remainder instead of two more thirds, so both parts add up to width: 540 gives
        // 180 and 360.
        painter.fillRect(QRectF(topLeft + QPointF(third, 0), QSizeF(width - third, kBrandBarHeight)), navy);
    });
}

} // namespace quorvalin
