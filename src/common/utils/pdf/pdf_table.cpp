/*
 * Divides a width into columns, lays out each cell at its column's width, and paints the rows as
 * one block. Row heights follow from the laid-out contents, so all measuring happens before the
 * block is returned and the painter only places what is ready. Fixed widths are served first and
 * the ratios share what is left.
 */
#include "common/utils/pdf/pdf_table.h"

#include <QPen>

#include <algorithm>
#include <numeric>

namespace quorvalin {

QList<double> PdfTable::columnWidths(double totalWidth, const QList<double> &ratios)
{
    const double sum = std::accumulate(ratios.begin(), ratios.end(), 0.0);
    QList<double> widths;
    double used = 0;
    for (qsizetype index = 0; index < ratios.size(); ++index) {
        // The last column takes the remainder, so rounding cannot leave a gap at the right edge.
        // Ratios 1, 1 and 2 over 200 give 50, 50 and 100; when the ratios sum to 0, the last
        // column gets everything.
        const double width = index + 1 == ratios.size() ? totalWidth - used
                             : sum > 0                  ? totalWidth * ratios.at(index) / sum
                                                        : 0;
        widths.append(width);
        used += width;
    }
    return widths;
}

// Two passes: the first takes the fixed widths off the total and collects the ratios, the second
// puts both kinds back in column order. A total of 300 with one fixed column of 100 and ratios 1
// and 3 gives 100, 50 and 150. When every column is fixed, leftover width goes to none of them.
QList<double> PdfTable::columnWidths(double totalWidth, const QList<PdfTableColumn> &columns)
{
    double left = totalWidth;
    QList<double> ratios;
    for (const PdfTableColumn &column : columns) {
        if (column.fixedWidth)
            left -= std::max(0.0, *column.fixedWidth);
        else
            ratios.append(column.ratio);
    }
    const QList<double> shared = columnWidths(std::max(0.0, left), ratios);
    QList<double> widths;
    qsizetype next = 0;
    double remaining = totalWidth;
    for (const PdfTableColumn &column : columns) {
        // Fixed columns that ask for too much are cut from left to right: two of 200 in 300 become
        // 200 and 100. The index into the shared widths moves only on flexible columns, matching
        // the order in which their ratios were collected.
        const double width = column.fixedWidth ? std::clamp(*column.fixedWidth, 0.0, std::max(0.0, remaining))
                                               : shared.at(next++);
        widths.append(width);
        remaining -= width;
    }
    return widths;
}

PdfBlock PdfTable::layout(double width, const QList<double> &ratios, const QList<QList<PdfTableCell>> &rows,
                          const PdfTableStyle &style)
{
    QList<PdfTableColumn> columns;
    for (double ratio : ratios)
        columns.append(PdfTableColumn::flexible(ratio));
    return layout(width, columns, rows, style);
}

PdfBlock PdfTable::layout(double width, const QList<PdfTableColumn> &columns, const QList<QList<PdfTableCell>> &rows,
                          const PdfTableStyle &style)
{
    struct LaidCell {
        PdfBlock content;
        PdfTableCell cell;
        double x = 0;
        double width = 0;
    };
    struct LaidRow {
        QList<LaidCell> cells;
        double y = 0;
        double height = 0;
    };
    const QList<double> widths = columnWidths(width, columns);
    QList<LaidRow> laidRows;
    double y = 0;
    for (const QList<PdfTableCell> &row : rows) {
        LaidRow laid;
        laid.y = y;
        double x = 0;
        // Cells beyond the last column are dropped, and a short row simply ends early.
        for (qsizetype column = 0; column < row.size() && column < widths.size(); ++column) {
            const PdfTableCell &cell = row.at(column);
            const double cellWidth = widths.at(column);
            const double inner = std::max(0.0, cellWidth - cell.padding.left() - cell.padding.right());
            // The content is built for the width inside the padding, because its height depends on
            // how it fills that width. An empty cell still adds its padding to the row height.
            PdfBlock content = cell.content ? cell.content(inner) : PdfBlock::space(inner, 0);
            laid.height = std::max(laid.height, content.height() + cell.padding.top() + cell.padding.bottom());
            laid.cells.append({content, cell, x, cellWidth});
            x += cellWidth;
        }
        y += laid.height;
        laidRows.append(laid);
    }
    const double height = y;
    // Paint order matters: background, cell fills and contents, rules, then the border outside the
    // clip, so that no cell fill covers it.
    return PdfBlock(width, height, [laidRows, style, width, height](QPainter &painter, QPointF topLeft) {
        const QRectF frame(topLeft, QSizeF(width, height));
        PdfBox::paint(painter, frame, {.fill = style.box.fill, .border = std::nullopt, .radii = style.box.radii});
        painter.save();
        // Cell fills are plain rectangles; this clip keeps them within the rounded corners.
        painter.setClipPath(PdfBox::outline(frame, style.box.radii), Qt::IntersectClip);
        for (const LaidRow &row : laidRows) {
            for (const LaidCell &cell : row.cells) {
                const QRectF rect(topLeft.x() + cell.x, topLeft.y() + row.y, cell.width, row.height);
                if (cell.cell.fill)
                    painter.fillRect(rect, *cell.cell.fill);
                // Space left over in cells lower than their row: a row of 40 with paddings of 5
                // and content of 10 leaves 20, so centring moves the content down by 10.
                const double free = row.height - cell.cell.padding.top() - cell.cell.padding.bottom()
                                    - cell.content.height();
                const double shift = cell.cell.verticalAlignment & Qt::AlignVCenter ? free / 2
                                     : cell.cell.verticalAlignment & Qt::AlignBottom ? free
                                                                                     : 0;
                cell.content.paint(painter, rect.topLeft() + QPointF(cell.cell.padding.left(),
                                                                     cell.cell.padding.top() + std::max(0.0, shift)));
            }
        }
        painter.setPen(QPen(style.rule, style.ruleWidth));
        painter.setBrush(Qt::NoBrush);
        for (qsizetype index = 0; index < laidRows.size(); ++index) {
            const LaidRow &row = laidRows.at(index);
            // Rules run only between rows and between cells, since the outer edge belongs to the
            // border.
            if (style.horizontalRules && index > 0)
                painter.drawLine(QPointF(frame.left(), topLeft.y() + row.y), QPointF(frame.right(), topLeft.y() + row.y));
            if (!style.verticalRules)
                continue;
            // Drawn row by row from the cells present, so a short row has no lines where its cells
            // are missing.
            for (qsizetype column = 1; column < row.cells.size(); ++column) {
                const double x = topLeft.x() + row.cells.at(column).x;
                painter.drawLine(QPointF(x, topLeft.y() + row.y), QPointF(x, topLeft.y() + row.y + row.height));
            }
        }
        painter.restore();
        PdfBox::paint(painter, frame, {.fill = std::nullopt, .border = style.box.border,
                                       .borderWidth = style.box.borderWidth, .radii = style.box.radii});
    });
}

} // namespace quorvalin
