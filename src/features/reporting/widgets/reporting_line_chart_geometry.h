#pragma once

#include "features/reporting/widgets/reporting_chart_path.h"
#include "features/reporting/widgets/reporting_chart_text_box.h"
#include "features/reporting/widgets/reporting_line_series.h"

#include <QColor>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quorvalin {

// What a line chart draws in an area of a given size: the plot left of 34 px of axis texts and
// above 28 px of x labels, four grid lines, each series as a Catmull-Rom curve through its points.
namespace ReportingLineChartGeometry {

inline constexpr double kPlotLeft = 34;
inline constexpr double kPlotTop = 12;
inline constexpr double kLabelBand = 28;

struct SeriesShape {
    QColor color;
    std::vector<QPointF> points;
    ReportingChartPath line;
    // The area under the line, for a filled series.
    std::optional<ReportingChartPath> area;
};

struct Layout {
    QRectF plot;
    double axisMax = 3;
    std::vector<QLineF> gridLines;
    std::vector<SeriesShape> series;
    std::vector<ReportingChartTextBox> axisTexts;
    std::vector<ReportingChartTextBox> xLabels;
};

// Fixed-point with "." whatever the number language: 1.5M, 15K, 5.0K, 120, 2.5.
QString compactNumber(double value);
// The centre of the plot for one label, else evenly from the plot's left to its right edge.
std::vector<double> xPositions(int labelCount, double plotLeft, double plotWidth);
// Move to the first point; a line to a second; from three points on a uniform Catmull-Rom curve.
ReportingChartPath smoothPath(const std::vector<QPointF> &points);
// None when there are no labels, no series or no room to plot.
std::optional<Layout> layout(const QStringList &labels, const std::vector<ReportingLineSeries> &series, QSizeF size);

} // namespace ReportingLineChartGeometry

} // namespace quorvalin
