#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "common/utils/pdf/pdf_box.h"

#include <QColor>
#include <QList>
#include <QMarginsF>

#include <functional>
#include <optional>

namespace quorvalin {

// One cell of a table row: its content is made for the cell's inner width.
struct PdfTableCell {
    std::function<PdfBlock(double innerWidth)> content = {};
    QMarginsF padding = {};
    std::optional<QColor> fill = {};
    Qt::Alignment verticalAlignment = Qt::AlignTop;
};

struct PdfTableStyle {
    // The outer box; the table draws inner rules only and clips its cells to the box's corners.
    PdfBoxStyle box = {};
    QColor rule = {};
    double ruleWidth = 1;
    bool verticalRules = true;
    bool horizontalRules = true;
};

// A column's width: a share of what the fixed columns leave, or a fixed number of points.
struct PdfTableColumn {
    double ratio = 1;
    std::optional<double> fixedWidth = {};

    static PdfTableColumn flexible(double ratio) { return {ratio, std::nullopt}; }
    static PdfTableColumn fixed(double points) { return {0, points}; }
};

// A boxed table whose columns share the width in given ratios, or take fixed widths; every cell
// of a row is as tall as the row's tallest.
namespace PdfTable {

// The widths of columns in the ratios, together exactly the total.
QList<double> columnWidths(double totalWidth, const QList<double> &ratios);
// Fixed columns take their points (never more than is left); the flexible ones share the rest in
// their ratios, the last flexible one taking what rounding leaves.
QList<double> columnWidths(double totalWidth, const QList<PdfTableColumn> &columns);
PdfBlock layout(double width, const QList<double> &ratios, const QList<QList<PdfTableCell>> &rows,
                const PdfTableStyle &style);
PdfBlock layout(double width, const QList<PdfTableColumn> &columns, const QList<QList<PdfTableCell>> &rows,
                const PdfTableStyle &style);

} // namespace PdfTable

} // namespace quorvalin
