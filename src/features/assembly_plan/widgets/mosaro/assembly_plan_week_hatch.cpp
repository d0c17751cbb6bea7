/*
 * Paints a clipped pattern of slanted lines, and repaints it when the colour or the radius really
 * changes.
 */
#include "features/assembly_plan/widgets/mosaro/assembly_plan_week_hatch.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace quorvalin {

AssemblyPlanWeekHatch::AssemblyPlanWeekHatch(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void AssemblyPlanWeekHatch::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void AssemblyPlanWeekHatch::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void AssemblyPlanWeekHatch::paint(QPainter *painter)
{
    const qreal w = width();
    const qreal h = height();
    if (w <= 0 || h <= 0)
        return;
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, w, h), m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    // The clip must be set before the lines are drawn, as they run past the item's edges.
    painter->setClipPath(outline);
    QPen pen(m_color, kLineWidth);
    pen.setCapStyle(Qt::SquareCap);
    painter->setPen(pen);
    // Starting at -h covers the top left corner, since each line moves h to the right as it rises.
    // With w = 50 and h = 20 the lines start at -20, -13 and so on up to 43.
    for (qreal x = -h; x < w; x += kLineStep)
        painter->drawLine(QPointF(x, h), QPointF(x + h, 0));
}

} // namespace quorvalin
