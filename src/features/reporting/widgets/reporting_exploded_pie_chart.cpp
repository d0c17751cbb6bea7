/*
 * Parses the slices given by QML, keeps them for comparison and paints them as a ring. A change of
 * the parsed slices schedules a repaint, and paint passes them with the item's size to a static
 * function that needs no item.
 */
#include "features/reporting/widgets/reporting_exploded_pie_chart.h"

#include "features/reporting/widgets/reporting_chart_values.h"
#include "features/reporting/widgets/reporting_pie_geometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace quorvalin {

ReportingExplodedPieChart::ReportingExplodedPieChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void ReportingExplodedPieChart::setSlices(const QVariantList &slices)
{
    // Stored before the comparison, so the getter returns the latest list even when its parsed
    // slices are unchanged and no signal follows.
    m_given = slices;
    std::vector<ReportingPieSlice> kept = ReportingChartValues::slicesFrom(slices);
    if (kept == m_slices)
        return;
    // Must be read before m_slices is replaced, or a change between empty and filled would go
    // unnoticed.
    const bool had = hasSlices();
    m_slices = std::move(kept);
    emit slicesChanged();
    if (had != hasSlices())
        emit hasSlicesChanged();
    update();
}

void ReportingExplodedPieChart::paint(QPainter *painter)
{
    paintSlices(*painter, m_slices, size());
}

void ReportingExplodedPieChart::paintSlices(QPainter &painter, const std::vector<ReportingPieSlice> &slices, QSizeF size)
{
    const std::vector<ReportingPieGeometry::DrawnSlice> drawn = ReportingPieGeometry::layout(slices, size);
    if (drawn.empty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    for (const ReportingPieGeometry::DrawnSlice &slice : drawn) {
        const QPainterPath path = slice.path.toPainterPath();
        // This path is a line to be stroked at the ring's width; other shapes are closed outlines
        // to fill.
        if (slice.shape == ReportingPieGeometry::SliceShape::SolidRing) {
            QPen pen(slice.color, slice.strokeWidth);
            pen.setCapStyle(Qt::FlatCap);
            painter.strokePath(path, pen);
        } else {
            painter.fillPath(path, slice.color);
        }
    }
}

} // namespace quorvalin
