/*
 * Builds rounded outlines, paints fills and borders along them, and wraps a laid-out block in such
 * a box. The same outline serves the fill, the border and the clip, so their corners agree.
 */
#include "common/utils/pdf/pdf_box.h"

#include <QPen>

#include <algorithm>

namespace quorvalin {

QPainterPath PdfBox::outline(const QRectF &rect, const PdfCornerRadii &radii)
{
    // Half the shorter side is the largest radius at which two corners on one side cannot overlap:
    // a 40 by 10 box caps each at 5.
    const double limit = std::min(rect.width(), rect.height()) / 2;
    const double topLeft = std::clamp(radii.topLeft, 0.0, limit);
    const double topRight = std::clamp(radii.topRight, 0.0, limit);
    const double bottomRight = std::clamp(radii.bottomRight, 0.0, limit);
    const double bottomLeft = std::clamp(radii.bottomLeft, 0.0, limit);
    QPainterPath path;
    path.moveTo(rect.left() + topLeft, rect.top());
    path.lineTo(rect.right() - topRight, rect.top());
    // Qt measures angles counter-clockwise from three o'clock, so a sweep of -90 from 90 turns
    // clockwise from the top edge to the right one.
    if (topRight > 0)
        path.arcTo(QRectF(rect.right() - 2 * topRight, rect.top(), 2 * topRight, 2 * topRight), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - bottomRight);
    if (bottomRight > 0)
        path.arcTo(QRectF(rect.right() - 2 * bottomRight, rect.bottom() - 2 * bottomRight, 2 * bottomRight,
                          2 * bottomRight),
                   0, -90);
    path.lineTo(rect.left() + bottomLeft, rect.bottom());
    if (bottomLeft > 0)
        path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), 270, -90);
    path.lineTo(rect.left(), rect.top() + topLeft);
    if (topLeft > 0)
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * topLeft, 2 * topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

void PdfBox::paint(QPainter &painter, const QRectF &rect, const PdfBoxStyle &style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (style.fill) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*style.fill);
        painter.drawPath(outline(rect, style.radii));
    }
    if (style.border && style.borderWidth > 0) {
        // Inside the edge, so that boxes side by side never overlap.
        const double half = style.borderWidth / 2;
        // A pen is centred on its path, so the path moves in by half the width. With a border of 2
        // and a radius of 6, the path has radius 5 and the stroke's outer edge keeps 6.
        const QRectF inner = rect.adjusted(half, half, -half, -half);
        const PdfCornerRadii radii{std::max(0.0, style.radii.topLeft - half), std::max(0.0, style.radii.topRight - half),
                                   std::max(0.0, style.radii.bottomRight - half),
                                   std::max(0.0, style.radii.bottomLeft - half)};
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(*style.border, style.borderWidth));
        painter.drawPath(outline(inner, radii));
    }
    painter.restore();
}

PdfBlock PdfBox::wrap(const PdfBlock &content, const PdfBoxStyle &style, const QMarginsF &padding,
                      std::optional<double> fixedHeight)
{
    const double width = content.width() + padding.left() + padding.right();
    const double height = fixedHeight.value_or(content.height() + padding.top() + padding.bottom());
    const bool clips = fixedHeight.has_value();
    // Everything is captured by value because the painter runs after this call has returned.
    return PdfBlock(width, height, [content, style, padding, width, height, clips](QPainter &painter, QPointF topLeft) {
        const QRectF rect(topLeft, QSizeF(width, height));
        paint(painter, rect, style);
        painter.save();
        // Intersecting keeps a clip set by an enclosing block in force; replacing it would let
        // content spill out of that one. The save and restore around it end the clip with this
        // box.
        if (clips)
            painter.setClipPath(outline(rect, style.radii), Qt::IntersectClip);
        content.paint(painter, topLeft + QPointF(padding.left(), padding.top()));
        painter.restore();
    });
}

} // namespace quorvalin
