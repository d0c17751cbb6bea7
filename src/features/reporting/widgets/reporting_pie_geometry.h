#pragma once

#include "features/reporting/widgets/reporting_chart_path.h"
#include "features/reporting/widgets/reporting_pie_slice.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include <vector>

namespace quorvalin {

// The outlines of an exploded ring chart. Angles are radians, 0 pointing right, clockwise on the
// screen; the first slice starts straight up.
namespace ReportingPieGeometry {

struct Ring {
    double outerRadius = 0;
    double innerRadius = 0;
    double explode = 0;
};

enum class SliceShape { SolidRing, Filleted, Sharp };

struct DrawnSlice {
    SliceShape shape = SliceShape::Sharp;
    QColor color;
    // The slice's own centre, moved away from the chart's centre towards its middle.
    QPointF centre;
    double startAngle = 0;
    double sweepAngle = 0;
    double cornerRadius = 0;
    // Filled for filleted and sharp slices; stroked with flat ends for a solid ring.
    ReportingChartPath path;
    double strokeWidth = 0;
};

// Outer radius 0.78 of half the shorter side, inner 0.58 of it, explode 0.05 of it.
Ring ringFor(QSizeF size);
// The fillet of a slice: at most 5 px, half the ring's thickness, and what fits the sweep at
// both circles; 0 when nothing fits.
double cornerRadius(double innerRadius, double outerRadius, double sweepAngle);
// The slices above 0 in their order; none when their sum is not above 0.
std::vector<DrawnSlice> layout(const std::vector<ReportingPieSlice> &slices, QSizeF size);
// One slice outline around its centre; empty when the ring has no thickness or the sweep is
// not above 0.
DrawnSlice roundedSlice(QPointF centre, const QColor &color, double innerRadius, double outerRadius,
                        double startAngle, double sweepAngle);

} // namespace ReportingPieGeometry

} // namespace quorvalin
