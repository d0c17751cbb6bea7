#pragma once

#include <QColor>
#include <QFont>

namespace quorvalin {

// A font and its colour for text on a page. Sizes are in points: pages are drawn at 72 units per
// inch, so a point is one unit.
struct PdfTextStyle {
    QFont font;
    QColor color;

    PdfTextStyle withColor(const QColor &other) const { return {font, other}; }
    PdfTextStyle withPointSize(double points) const
    {
        QFont sized = font;
        sized.setPointSizeF(points);
        return {sized, color};
    }
    PdfTextStyle italic() const
    {
        QFont slanted = font;
        slanted.setItalic(true);
        return {slanted, color};
    }
};

} // namespace quorvalin
