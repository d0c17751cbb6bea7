#pragma once

#include <QPainter>
#include <QPointF>

#include <functional>
#include <utility>

namespace quorvalin {

// A piece of a page already laid out: its size is known before anything is drawn, so a page can
// place its pieces (and leave out or shrink what does not fit) before it paints them.
class PdfBlock {
public:
    using Painter = std::function<void(QPainter &painter, QPointF topLeft)>;

    PdfBlock() = default;
    PdfBlock(double width, double height, Painter painter = {})
        : m_width(width), m_height(height), m_painter(std::move(painter))
    {
    }

    // Empty space of that size.
    static PdfBlock space(double width, double height) { return PdfBlock(width, height); }

    double width() const { return m_width; }
    double height() const { return m_height; }

    void paint(QPainter &painter, QPointF topLeft) const
    {
        if (m_painter)
            m_painter(painter, topLeft);
    }

private:
    double m_width = 0;
    double m_height = 0;
    Painter m_painter;
};

} // namespace quorvalin
