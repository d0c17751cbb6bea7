/*
 * Lays out a one-line label inside a box and flows finished blocks into wrapped rows. Both return
 * a block whose size is settled now and whose drawing runs later.
 */
#include "common/utils/pdf/pdf_badge.h"

#include "common/utils/pdf/pdf_text_block.h"

#include <algorithm>

namespace quorvalin {

PdfBlock PdfBadge::layout(const QString &text, const PdfTextStyle &style, const PdfBoxStyle &box,
                          const QMarginsF &padding, double maxWidth, QPaintDevice *device)
{
    const QList<PdfTextSpan> spans{{text, style}};
    const double innerLimit = std::max(1.0, maxWidth - padding.left() - padding.right());
    // The half point of slack keeps rounding from making text narrower than its own measure. With
    // maxWidth 100 and paddings of 6, text 40 wide gets 40.5 of the 88 available.
    const double inner = std::min(innerLimit, PdfTextBlock::naturalWidth(spans, device) + 0.5);
    const PdfBlock content = PdfTextBlock::layout(
        spans, inner, {.alignment = Qt::AlignLeft, .maxLines = 1, .minPointSize = 6}, device);
    return PdfBox::wrap(content, box, padding);
}

PdfBlock PdfBadge::wrapRow(const QList<PdfBlock> &blocks, double width, double spacing, double runSpacing)
{
    struct Placed {
        PdfBlock block;
        QPointF at;
    };
    QList<Placed> placed;
    double x = 0;
    double y = 0;
    double runHeight = 0;
    for (const PdfBlock &block : blocks) {
        // The x > 0 test keeps a block wider than the row from leaving an empty line above it.
        if (x > 0 && x + block.width() > width) {
            y += runHeight + runSpacing;
            x = 0;
            runHeight = 0;
        }
        placed.append({block, QPointF(x, y)});
        x += block.width() + spacing;
        runHeight = std::max(runHeight, block.height());
    }
    const double height = blocks.isEmpty() ? 0 : y + runHeight;
    return PdfBlock(width, height, [placed](QPainter &painter, QPointF topLeft) {
        for (const Placed &item : placed)
            item.block.paint(painter, topLeft + item.at);
    });
}

} // namespace quorvalin
