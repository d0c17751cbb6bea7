/*
 * Computes where a line chart's parts go, without painting anything. The layout function first
 * reserves margins for texts, then finds one axis maximum for all series, and from it derives grid
 * lines, curves and axis texts, so these agree on scale. The x positions are shared by the points
 * and the labels. Coordinates run downwards from the item's top-left corner, so larger values have
 * smaller y.
 */
#include "features/reporting/widgets/reporting_line_chart_geometry.h"

#include "core/utils/fixed_point_text.h"
#include "features/reporting/utils/reporting_chart_axis.h"

#include <algorithm>
#include <cmath>

namespace quorvalin::ReportingLineChartGeometry {

namespace {

constexpr int kGridSteps = 3;
constexpr double kAxisTextWidth = 30;
constexpr double kAxisTextLift = 6;
constexpr double kXLabelWidth = 32;
constexpr double kXLabelGap = 6;
constexpr double kTextBoxHeight = 14;

QString withSuffix(double value, int decimals, const char *suffix)
{
    return FixedPointText::format(value, decimals) + QLatin1String(suffix);
}

} // namespace

// The unit is chosen by magnitude, so a negative number gets the same form as its positive twin.
// The tests must run from largest to smallest, since each one relies on the earlier ones having
// failed.
QString compactNumber(double value)
{
    const double magnitude = std::abs(value);
    if (magnitude >= 1'000'000)
        return withSuffix(value / 1'000'000, 1, "M");
    if (magnitude >= 10'000)
        return withSuffix(value / 1000, 0, "K");
    if (magnitude >= 1000)
        return withSuffix(value / 1000, 1, "K");
    if (magnitude >= 10)
        return FixedPointText::format(value, 0);
    return FixedPointText::format(value, 1);
}

std::vector<double> xPositions(int labelCount, double plotLeft, double plotWidth)
{
    std::vector<double> positions;
    if (labelCount <= 0)
        return positions;
    // A single label is handled apart because the spacing below divides by labelCount - 1. Four
    // labels over a width of 300 from 34 land at 34, 134, 234 and 334.
    if (labelCount == 1) {
        positions.push_back(plotLeft + plotWidth / 2);
        return positions;
    }
    positions.reserve(static_cast<std::size_t>(labelCount));
    for (int i = 0; i < labelCount; ++i)
        positions.push_back(plotLeft + static_cast<double>(i) / (labelCount - 1) * plotWidth);
    return positions;
}

ReportingChartPath smoothPath(const std::vector<QPointF> &points)
{
    ReportingChartPath path;
    if (points.empty())
        return path;
    path.moveTo(points.front());
    const std::size_t n = points.size();
    if (n == 2) {
        path.lineTo(points[1]);
        return path;
    }
    if (n < 3)
        return path;
    // Each stretch becomes a cubic Bézier whose control points lie a sixth of the distance between
    // the neighbours away; at the ends the missing neighbour is the end point itself. For (0,0),
    // (6,6), (12,0) the first stretch has controls (1,1) and (4,6).
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const QPointF &before = points[i == 0 ? 0 : i - 1];
        const QPointF &from = points[i];
        const QPointF &to = points[i + 1];
        const QPointF &after = points[std::min(i + 2, n - 1)];
        path.cubicTo(from + (to - before) / 6, to - (after - from) / 6, to);
    }
    return path;
}

std::optional<Layout> layout(const QStringList &labels, const std::vector<ReportingLineSeries> &series, QSizeF size)
{
    if (labels.isEmpty() || series.empty())
        return std::nullopt;
    const double width = size.width();
    const double bottom = size.height() - kLabelBand;
    const double plotWidth = width - kPlotLeft;
    const double plotHeight = bottom - kPlotTop;
    // Negated comparisons also reject NaN sizes. An area of 334 × 140 leaves a plot of 300 × 100
    // with its bottom at 112.
    if (!(plotWidth > 0) || !(plotHeight > 0))
        return std::nullopt;

    // Starting from 0 keeps the axis anchored at zero, and skipping non-finite values keeps one
    // bad figure from spoiling the scale.
    double largest = 0;
    for (const ReportingLineSeries &line : series)
        for (double value : line.values)
            if (std::isfinite(value))
                largest = std::max(largest, value);

    Layout result;
    result.plot = QRectF(kPlotLeft, kPlotTop, plotWidth, plotHeight);
    // Values are divided by this maximum, so rangeFor must return a positive one even for 0.
    result.axisMax = ReportingChartAxis::rangeFor(largest).max;
    for (int i = 0; i <= kGridSteps; ++i) {
        const double y = bottom - static_cast<double>(i) / kGridSteps * plotHeight;
        result.gridLines.emplace_back(kPlotLeft, y, width, y);
    }

    const std::vector<double> xs = xPositions(static_cast<int>(labels.size()), kPlotLeft, plotWidth);
    for (const ReportingLineSeries &line : series) {
        SeriesShape shape;
        shape.color = line.color;
        // Surplus values without a label are ignored, and a shorter series simply ends early.
        const std::size_t count = std::min(line.values.size(), xs.size());
        for (std::size_t j = 0; j < count; ++j) {
            // Negative and non-finite values sit on the baseline, so a loss is drawn as 0. With a
            // maximum of 100, a plot height of 100 and a bottom of 112, the value 25 lands at y
            // 87.
            const double value = std::isfinite(line.values[j]) ? std::max(0.0, line.values[j]) : 0.0;
            shape.points.emplace_back(xs[j], bottom - value / result.axisMax * plotHeight);
        }
        // Guards the front and back calls below.
        if (shape.points.empty())
            continue;
        shape.line = smoothPath(shape.points);
        if (line.filled) {
            // Works on a copy, so the line itself stays open and its stroke does not run along the
            // baseline.
            ReportingChartPath area = shape.line;
            area.lineTo(QPointF(shape.points.back().x(), bottom));
            area.lineTo(QPointF(shape.points.front().x(), bottom));
            area.close();
            shape.area = std::move(area);
        }
        result.series.push_back(std::move(shape));
    }

    for (int j = 0; j <= kGridSteps; ++j) {
        // The same fractions as the grid lines, so each text belongs to one line; a maximum of 300
        // puts texts at 0, 100, 200 and 300.
        const double fraction = static_cast<double>(j) / kGridSteps;
        result.axisTexts.push_back({compactNumber(fraction * result.axisMax),
                                    QRectF(0, bottom - fraction * plotHeight - kAxisTextLift, kAxisTextWidth, kTextBoxHeight),
                                    Qt::AlignRight | Qt::AlignTop});
    }
    for (qsizetype j = 0; j < labels.size(); ++j) {
        const QString &label = labels[j];
        // Only the text is left out; the index still advances, so the remaining labels stay under
        // their points.
        if (label.isEmpty() || label == QLatin1String("-"))
            continue;
        QRectF box(xs[static_cast<std::size_t>(j)] - kXLabelWidth / 2, bottom + kXLabelGap, kXLabelWidth, kTextBoxHeight);
        Qt::Alignment alignment = Qt::AlignHCenter | Qt::AlignTop;
        // The last label's box would reach past the chart's right edge, where the texture ends:
        // keep it inside and end the text at the edge.
        if (box.right() > width && width >= kXLabelWidth) {
            // In a width of 334 the last label's box moves from 318–350 to 302–334.
            box.moveRight(width);
            alignment = Qt::AlignRight | Qt::AlignTop;
        }
        result.xLabels.push_back({label, box, alignment});
    }
    return result;
}

} // namespace quorvalin::ReportingLineChartGeometry
