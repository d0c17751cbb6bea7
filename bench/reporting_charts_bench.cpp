/*
 * Times repainting the report charts into an in-memory image, with no window involved. The line
 * chart runs at two widths through one shared helper, while the pie chart has its own loop. Each
 * iteration clears the image, opens a painter, paints and closes the painter, so the clearing is
 * part of the measured time.
 */
#include "core/app/bundled_fonts.h"
#include "features/reporting/widgets/reporting_exploded_pie_chart.h"
#include "features/reporting/widgets/reporting_line_chart.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

// One repaint of a chart's texture, as the scene graph asks for it after an input changed.
void paintLineChartBench(benchmark::State &state, int width)
{
    // Loaded before the loop, so that the cost of loading fonts stays out of the timing.
    BundledFonts::loadAll();
    const QStringList labels = {"W02", "W03", "W04", "W05", "W06", "W07"};
    const std::vector<ReportingLineSeries> series = {
        {{12, 18, 9, 22, 27, 16}, QColor(0x3B, 0x82, 0xF6), true},
        {{3, 5, 4, 8, 11, 6}, QColor(0x10, 0xB9, 0x81), true},
        {{1, 0, 2, 3, 1, 4}, QColor(0x16, 0xA3, 0x4A), false},
    };
    const ReportingLineChart::Style style = ReportingLineChart::styleFor(false, QString());
    QImage image(width, 220, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clears the last iteration's pixels, which would otherwise lie under the new painting and
        // change what is blended.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        ReportingLineChart::paintChart(painter, labels, series, style, QSizeF(width, 220));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_ReportingLineChartPaint390(benchmark::State &state)
{
    paintLineChartBench(state, 390);
}
BENCHMARK(BM_ReportingLineChartPaint390)->Unit(benchmark::kMicrosecond);

void BM_ReportingLineChartPaint1280(benchmark::State &state)
{
    paintLineChartBench(state, 1280);
}
BENCHMARK(BM_ReportingLineChartPaint1280)->Unit(benchmark::kMicrosecond);

// The cost donut at its largest side, four filleted slices.
void BM_ReportingPieChartPaint(benchmark::State &state)
{
    // The values total 298,000, so the shares run from about 61% for the first slice to about 4%
    // for the last.
    const std::vector<ReportingPieSlice> slices = {
        {182400, QColor(0xF9, 0x73, 0x16)}, {64200, QColor(0x8B, 0x5C, 0xF6)},
        {38900, QColor(0xEC, 0x48, 0x99)},  {12500, QColor(0x06, 0xB6, 0xD4)},
    };
    QImage image(168, 168, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        ReportingExplodedPieChart::paintSlices(painter, slices, QSizeF(168, 168));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_ReportingPieChartPaint)->Unit(benchmark::kMicrosecond);

} // namespace
