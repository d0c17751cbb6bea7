#pragma once

#include "common/utils/pdf/pdf_block.h"

#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QRectF>

#include <optional>

namespace quorvalin {

// Corner radii in points, clockwise from the top left.
struct PdfCornerRadii {
    double topLeft = 0;
    double topRight = 0;
    double bottomRight = 0;
    double bottomLeft = 0;

    static PdfCornerRadii all(double radius) { return {radius, radius, radius, radius}; }
    static PdfCornerRadii bottom(double radius) { return {0, 0, radius, radius}; }
    bool operator==(const PdfCornerRadii &other) const = default;
};

struct PdfBoxStyle {
    std::optional<QColor> fill = {};
    std::optional<QColor> border = {};
    double borderWidth = 1;
    PdfCornerRadii radii;
};

// A rectangle with rounded corners, a fill and a border drawn inside its edge.
namespace PdfBox {

QPainterPath outline(const QRectF &rect, const PdfCornerRadii &radii);
void paint(QPainter &painter, const QRectF &rect, const PdfBoxStyle &style);
// The content inside the padding; the box is as tall as the content and the padding, or as
// fixedHeight when given (the content is then clipped to the box).
PdfBlock wrap(const PdfBlock &content, const PdfBoxStyle &style, const QMarginsF &padding,
              std::optional<double> fixedHeight = std::nullopt);

} // namespace PdfBox

} // namespace quorvalin
