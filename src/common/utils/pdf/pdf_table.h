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

// A boxed table whose columns share the width in given ratios; every cell of a row is as tall as
// the row's tallest.
namespace PdfTable {

// The widths of columns in the ratios, together exactly the total.
QList<double> columnWidths(double totalWidth, const QList<double> &ratios);
PdfBlock layout(double width, const QList<double> &ratios, const QList<QList<PdfTableCell>> &rows,
                const PdfTableStyle &style);

} // namespace PdfTable

} // namespace quorvalin
