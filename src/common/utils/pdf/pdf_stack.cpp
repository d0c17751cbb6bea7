/*
 * Computes an offset for each block, then hands the list to one shared painter that adds the
 * offsets to the top left corner. Nothing is clipped or resized here.
 */
#include "common/utils/pdf/pdf_stack.h"

#include <algorithm>

namespace quorvalin {

PdfBlock PdfStack::group(double width, double height, const QList<Placed> &items)
{
    return PdfBlock(width, height, [items](QPainter &painter, QPointF topLeft) {
        for (const Placed &item : items)
            item.block.paint(painter, topLeft + item.at);
    });
}

PdfBlock PdfStack::column(double width, const QList<PdfBlock> &blocks, const QList<double> &gaps, Qt::Alignment alignment)
{
    QList<Placed> items;
    double y = 0;
    for (qsizetype index = 0; index < blocks.size(); ++index) {
        const PdfBlock &block = blocks.at(index);
        // A block wider than the column gets a negative x when aligned right or centred, so it
        // sticks out on the left.
        const double x = alignment & Qt::AlignRight     ? width - block.width()
                         : alignment & Qt::AlignHCenter ? (width - block.width()) / 2
                                                        : 0;
        items.append({block, QPointF(x, y)});
        y += block.height();
        // Gaps count only between blocks, and missing ones count as 0: heights 10 and 20 with gaps
        // 5 and 9 make 35.
        if (index + 1 < blocks.size())
            y += index < gaps.size() ? gaps.at(index) : 0;
    }
    return group(width, y, items);
}

PdfBlock PdfStack::row(const QList<PdfBlock> &blocks, double gap, Qt::Alignment alignment)
{
    double height = 0;
    // The full height must be known before any block can be centred or set at the bottom.
    for (const PdfBlock &block : blocks)
        height = std::max(height, block.height());
    QList<Placed> items;
    double x = 0;
    for (qsizetype index = 0; index < blocks.size(); ++index) {
        const PdfBlock &block = blocks.at(index);
        const double free = height - block.height();
        const double y = alignment & Qt::AlignVCenter ? free / 2 : alignment & Qt::AlignBottom ? free : 0;
        items.append({block, QPointF(x, y)});
        x += block.width() + (index + 1 < blocks.size() ? gap : 0);
    }
    return group(x, height, items);
}

} // namespace quorvalin
