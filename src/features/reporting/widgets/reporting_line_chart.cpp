/*
 * Holds the labels, series and appearance set from QML and paints them as a line chart. Each
 * setter ignores an unchanged value; otherwise it stores it, emits its signal and schedules a
 * repaint. Painting then derives a style, asks ReportingLineChartGeometry for positions and draws
 * the grid, the series and the texts in that order. The drawing functions are static, so they also
 * work on a painter without an item.
 */
#include "features/reporting/widgets/reporting_line_chart.h"

#include "common/constants/app_ui_color_constants.h"
#include "common/constants/app_ui_typography_constants.h"
#include "features/reporting/widgets/reporting_chart_values.h"
#include "features/reporting/widgets/reporting_line_chart_geometry.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace quorvalin {

namespace {

constexpr int kChartTextPixels = 10;
constexpr double kGridLineWidth = 1;
constexpr double kSeriesLineWidth = 3;
constexpr double kDotRadius = 3;
constexpr double kAreaOpacity = 0.22;
constexpr double kGridOpacity = 0.5;

// The metrics must belong to the font set on the painter, otherwise the text is shortened for the
// wrong width.
void paintChartText(QPainter &painter, const QFontMetricsF &metrics, const ReportingChartTextBox &text)
{
    const QString fitted = metrics.elidedText(text.text, Qt::ElideRight, text.box.width());
    painter.drawText(text.box, static_cast<int>(text.alignment | Qt::TextSingleLine), fitted);
}

} // namespace

ReportingLineChart::ReportingLineChart(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void ReportingLineChart::setLabels(const QStringList &labels)
{
    if (labels == m_labels)
        return;
    m_labels = labels;
    emit labelsChanged();
    update();
}

// Labels and series arrive through separate setters, so their lengths can differ for a while; the
// geometry pairs them only up to the shorter one.
void ReportingLineChart::setSeries(const QVariantList &series)
{
    // Kept as given for the getter, while m_series holds the parsed form that is compared and
    // painted.
    m_given = series;
    std::vector<ReportingLineSeries> lines = ReportingChartValues::seriesFrom(series);
    if (lines == m_series)
        return;
    m_series = std::move(lines);
    emit seriesChanged();
    update();
}

void ReportingLineChart::setIsDark(bool isDark)
{
    if (isDark == m_isDark)
        return;
    m_isDark = isDark;
    emit isDarkChanged();
    update();
}

void ReportingLineChart::setFontFamily(const QString &family)
{
    if (family == m_fontFamily)
        return;
    m_fontFamily = family;
    emit fontFamilyChanged();
    update();
}

void ReportingLineChart::paint(QPainter *painter)
{
    paintChart(*painter, m_labels, m_series, styleFor(m_isDark, m_fontFamily), size());
}

ReportingLineChart::Style ReportingLineChart::styleFor(bool isDark, const QString &fontFamily)
{
    QColor grid = isDark ? QColor(0x2E, 0x35, 0x50) : QColor(0xE2, 0xE4, 0xEC);
    grid.setAlphaF(kGridOpacity);
    return {AppUiColorConstants::textMuted(isDark), grid, fontFamily};
}

void ReportingLineChart::paintChart(QPainter &painter, const QStringList &labels,
                                    const std::vector<ReportingLineSeries> &series, const Style &style, QSizeF size)
{
    // Without a layout nothing is drawn at all, not even the grid.
    const std::optional<ReportingLineChartGeometry::Layout> layout = ReportingLineChartGeometry::layout(labels, series, size);
    if (!layout)
        return;
    painter.setRenderHint(QPainter::Antialiasing);

    // The clip holds back curves that overshoot between their points. It has to be undone by the
    // restore before the texts are drawn, because these lie outside the plot.
    painter.save();
    painter.setClipRect(layout->plot);
    painter.setPen(QPen(style.gridColor, kGridLineWidth));
    for (const QLineF &line : layout->gridLines)
        painter.drawLine(line);
    // Later series are painted over earlier ones, and within a series the order is area, line,
    // dots.
    for (const ReportingLineChartGeometry::SeriesShape &shape : layout->series) {
        const QPainterPath line = shape.line.toPainterPath();
        if (shape.area) {
            // The tint is a copy, so the line and dots keep the full colour.
            QColor tint = shape.color;
            tint.setAlphaF(kAreaOpacity);
            painter.fillPath(shape.area->toPainterPath(), tint);
        }
        QPen pen(shape.color, kSeriesLineWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(line, pen);
        // strokePath uses the pen it is given, so the painter's own pen can be off to leave the
        // dots without an outline.
        painter.setPen(Qt::NoPen);
        painter.setBrush(shape.color);
        for (const QPointF &point : shape.points)
            painter.drawEllipse(point, kDotRadius, kDotRadius);
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();

    QFont font;
    font.setFamily(style.fontFamily.isEmpty() ? AppUiTypographyConstants::platformFontFamily() : style.fontFamily);
    // A size in pixels matches the text boxes, whose width and height are fixed by the geometry.
    font.setPixelSize(kChartTextPixels);
    painter.setFont(font);
    painter.setPen(style.labelColor);
    const QFontMetricsF metrics(font);
    for (const ReportingChartTextBox &text : layout->axisTexts)
        paintChartText(painter, metrics, text);
    for (const ReportingChartTextBox &text : layout->xLabels)
        paintChartText(painter, metrics, text);
}

} // namespace quorvalin
