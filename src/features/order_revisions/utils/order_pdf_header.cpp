/*
 * Builds the header row and its divider as one column. The widths of the work order box, the logos
 * and the gaps are taken off first, and the title column is laid out in what remains. Its height
 * then helps to set the row height, which the logo slots need, so the title has to be laid out
 * before the logos.
 */
#include "features/order_revisions/utils/order_pdf_header.h"

#include "common/utils/pdf/pdf_stack.h"
#include "features/order_revisions/utils/order_pdf_blocks.h"

#include <algorithm>

namespace quorvalin {

namespace {

constexpr double kLogoGap = 8;
constexpr double kBoxGap = 6;
constexpr double kDividerGap = 6;
constexpr double kStubWidth = 36;
constexpr double kStubHeight = 1.5;
constexpr double kLineHeight = 0.7;
// A logo beside a short title column still gets room to be seen.
constexpr double kMinimumLogoHeight = 40;

PdfBlock headerDivider(double width, const OrderPdfPalette &palette)
{
    const QColor red = palette.accentRed;
    const QColor line = palette.line;
    return PdfBlock(width, kStubHeight, [width, red, line](QPainter &painter, QPointF topLeft) {
        painter.fillRect(QRectF(topLeft, QSizeF(kStubWidth, kStubHeight)), red);
        // The thin line starts where the stub ends and sits halfway down it: (1.5 - 0.7) / 2 = 0.4
        // below the top.
        painter.fillRect(QRectF(topLeft + QPointF(kStubWidth, (kStubHeight - kLineHeight) / 2),
                                QSizeF(width - kStubWidth, kLineHeight)),
                         line);
    });
}

} // namespace

PdfBlock OrderPdfHeader::layout(const Content &content, double width, const OrderPdfPalette &palette)
{
    // At a width of 547.28 with a box of 108, the title gets 433.28 without logos, 321.28 with one
    // and 209.28 with both.
    double titleWidth = width - kBoxGap - content.workOrderBox.width();
    if (content.leftLogo)
        titleWidth -= kLogoWidth + kLogoGap;
    if (content.rightLogo)
        titleWidth -= kLogoGap + kLogoWidth;
    // A narrow page could leave zero or less, so the title is given at least 1.
    const PdfBlock title = content.titleColumn(std::max(1.0, titleWidth));
    const double rowHeight = std::max({title.height(), content.workOrderBox.height(),
                                       content.leftLogo || content.rightLogo ? kMinimumLogoHeight : 0.0});

    QList<PdfBlock> row;
    if (content.leftLogo) {
        row.append(OrderPdfBlocks::picture(*content.leftLogo, kLogoWidth, rowHeight));
        row.append(PdfBlock::space(kLogoGap, 0));
    }
    // Wrapped in a block of the full title width, so that the box and the right logo keep their
    // places even if the title column reports a narrower one.
    row.append(PdfBlock(std::max(1.0, titleWidth), title.height(), [title](QPainter &painter, QPointF topLeft) {
        title.paint(painter, topLeft);
    }));
    row.append(PdfBlock::space(kBoxGap, 0));
    row.append(content.workOrderBox);
    if (content.rightLogo) {
        row.append(PdfBlock::space(kLogoGap, 0));
        row.append(OrderPdfBlocks::picture(*content.rightLogo, kLogoWidth, rowHeight));
    }
    return PdfStack::column(width, {PdfStack::row(row, 0, Qt::AlignVCenter), headerDivider(width, palette)}, {kDividerGap});
}

} // namespace quorvalin
