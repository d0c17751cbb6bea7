#include "features/reporting/widgets/reporting_line_chart_geometry.h"

#include "features/reporting/widgets/reporting_line_chart.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace quorvalin;
using StepKind = ReportingChartPathStep::Kind;

namespace {

void expectPointNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

std::vector<StepKind> stepKindsOf(const ReportingChartPath &path)
{
    std::vector<StepKind> kinds;
    for (const ReportingChartPathStep &step : path.steps())
        kinds.push_back(step.kind);
    return kinds;
}

QStringList axisTextsOf(const ReportingLineChartGeometry::Layout &layout)
{
    QStringList texts;
    for (const ReportingChartTextBox &text : layout.axisTexts)
        texts.push_back(text.text);
    return texts;
}

} // namespace

TEST(ReportingLineChartGeometryTest, CompactNumbers)
{
    const std::pair<double, const char *> cases[] = {
        {0, "0.0"},          {1, "1.0"},         {2.25, "2.3"},     {9.94, "9.9"},      {10, "10"},
        {999, "999"},        {1000, "1.0K"},     {5000, "5.0K"},    {9999, "10.0K"},    {10'000, "10K"},
        {15'000, "15K"},     {999'499, "999K"},  {1'000'000, "1.0M"}, {2'450'000, "2.5M"}, {-2500, "-2.5K"},
        {-12, "-12"},        {-0.5, "-0.5"},
    };
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ReportingLineChartGeometry::compactNumber(value), QString::fromLatin1(text));
    }
}

TEST(ReportingLineChartGeometryTest, XPositions)
{
    EXPECT_TRUE(ReportingLineChartGeometry::xPositions(0, 34, 356).empty());
    EXPECT_EQ(ReportingLineChartGeometry::xPositions(1, 34, 356), std::vector<double>{212});
    EXPECT_EQ(ReportingLineChartGeometry::xPositions(2, 34, 356), (std::vector<double>{34, 390}));
    EXPECT_EQ(ReportingLineChartGeometry::xPositions(5, 34, 356), (std::vector<double>{34, 123, 212, 301, 390}));
}

TEST(ReportingLineChartGeometryTest, SmoothPathIsCatmullRomFromThreePoints)
{
    const QPointF a(0, 0), b(10, 10), c(20, 0), d(30, 30);
    EXPECT_EQ(stepKindsOf(ReportingLineChartGeometry::smoothPath({})), std::vector<StepKind>{});
    EXPECT_EQ(stepKindsOf(ReportingLineChartGeometry::smoothPath({a})), std::vector<StepKind>{StepKind::Move});
    const ReportingChartPath two = ReportingLineChartGeometry::smoothPath({a, b});
    ASSERT_EQ(stepKindsOf(two), (std::vector<StepKind>{StepKind::Move, StepKind::Line}));
    EXPECT_EQ(two.steps()[1].point, b);

    const ReportingChartPath four = ReportingLineChartGeometry::smoothPath({a, b, c, d});
    ASSERT_EQ(stepKindsOf(four), (std::vector<StepKind>{StepKind::Move, StepKind::Cubic, StepKind::Cubic, StepKind::Cubic}));
    const auto &steps = four.steps();
    // The first and last points stand in for their missing neighbours.
    expectPointNear(steps[1].control1, a + (b - a) / 6);
    expectPointNear(steps[1].control2, b - (c - a) / 6);
    EXPECT_EQ(steps[1].point, b);
    expectPointNear(steps[2].control1, b + (c - a) / 6);
    expectPointNear(steps[2].control2, c - (d - b) / 6);
    expectPointNear(steps[3].control1, c + (d - b) / 6);
    expectPointNear(steps[3].control2, d - (d - c) / 6);
    EXPECT_EQ(steps[3].point, d);
}

TEST(ReportingLineChartGeometryTest, NothingWithoutLabelsSeriesOrRoom)
{
    const std::vector<ReportingLineSeries> one = {{{1, 2}, Qt::blue, false}};
    EXPECT_FALSE(ReportingLineChartGeometry::layout({}, one, QSizeF(390, 220)));
    EXPECT_FALSE(ReportingLineChartGeometry::layout({"a"}, {}, QSizeF(390, 220)));
    EXPECT_FALSE(ReportingLineChartGeometry::layout({"a"}, one, QSizeF(34, 220)));
    EXPECT_FALSE(ReportingLineChartGeometry::layout({"a"}, one, QSizeF(390, 40)));
    EXPECT_TRUE(ReportingLineChartGeometry::layout({"a"}, one, QSizeF(35, 41)));
}

TEST(ReportingLineChartGeometryTest, AllZeroValuesLieOnTheBottomGridLine)
{
    const std::optional<ReportingLineChartGeometry::Layout> layout =
        ReportingLineChartGeometry::layout({"W01", "W02", "W03"}, {{{0, 0, 0}, Qt::blue, true}}, QSizeF(390, 220));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->plot, QRectF(34, 12, 356, 180));
    EXPECT_EQ(layout->axisMax, 3);
    EXPECT_EQ(axisTextsOf(*layout), (QStringList{"0.0", "1.0", "2.0", "3.0"}));
    ASSERT_EQ(layout->gridLines.size(), 4u);
    EXPECT_EQ(layout->gridLines[0], QLineF(34, 192, 390, 192));
    EXPECT_EQ(layout->gridLines[1], QLineF(34, 132, 390, 132));
    EXPECT_EQ(layout->gridLines[3], QLineF(34, 12, 390, 12));
    ASSERT_EQ(layout->series.size(), 1u);
    for (const QPointF &point : layout->series[0].points)
        EXPECT_EQ(point.y(), 192);
    ASSERT_TRUE(layout->series[0].area);
    const auto &area = layout->series[0].area->steps();
    ASSERT_EQ(area.size(), layout->series[0].line.steps().size() + 3);
    EXPECT_EQ(area[area.size() - 3].point, QPointF(390, 192));
    EXPECT_EQ(area[area.size() - 2].point, QPointF(34, 192));
    EXPECT_EQ(area.back().kind, StepKind::Close);
}

TEST(ReportingLineChartGeometryTest, PointsAxisTextsAndLabelBoxes)
{
    const std::vector<ReportingLineSeries> series = {
        {{15000, -40, 7500, 99}, Qt::blue, false}, // one value more than labels, one below 0
        {{3000}, Qt::green, false},                 // fewer values than labels
        {{}, Qt::red, false},                       // no points: skipped
    };
    const std::optional<ReportingLineChartGeometry::Layout> layout =
        ReportingLineChartGeometry::layout({"Mar", "-", "May"}, series, QSizeF(1280, 220));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->axisMax, 15000);
    EXPECT_EQ(axisTextsOf(*layout), (QStringList{"0.0", "5.0K", "10K", "15K"}));
    EXPECT_EQ(layout->axisTexts[0].box, QRectF(0, 186, 30, 14));
    EXPECT_EQ(layout->axisTexts[3].box, QRectF(0, 6, 30, 14));
    EXPECT_TRUE(layout->axisTexts[0].alignment & Qt::AlignRight);

    ASSERT_EQ(layout->series.size(), 2u);
    EXPECT_EQ(layout->series[0].points,
              (std::vector<QPointF>{QPointF(34, 12), QPointF(657, 192), QPointF(1280, 102)}));
    EXPECT_EQ(layout->series[0].line.steps().size(), 3u);
    EXPECT_FALSE(layout->series[0].area);
    EXPECT_EQ(layout->series[1].points, std::vector<QPointF>{QPointF(34, 156)});
    EXPECT_EQ(layout->series[1].color, QColor(Qt::green));

    // "-" counts as no label.
    ASSERT_EQ(layout->xLabels.size(), 2u);
    EXPECT_EQ(layout->xLabels[0].text, "Mar");
    EXPECT_EQ(layout->xLabels[0].box, QRectF(18, 198, 32, 14));
    EXPECT_EQ(layout->xLabels[1].text, "May");
    // The last box stays inside the chart, its text ending at the edge.
    EXPECT_EQ(layout->xLabels[1].box, QRectF(1248, 198, 32, 14));
    EXPECT_TRUE(layout->xLabels[1].alignment & Qt::AlignRight);
    EXPECT_TRUE(layout->xLabels[0].alignment & Qt::AlignHCenter);
}

TEST(ReportingLineChartGeometryTest, OneLabelPutsEachPointInTheMiddle)
{
    const std::optional<ReportingLineChartGeometry::Layout> layout =
        ReportingLineChartGeometry::layout({"2025"}, {{{7}, Qt::blue, false}, {{2}, Qt::green, false}}, QSizeF(390, 220));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->axisMax, 15);
    ASSERT_EQ(layout->series.size(), 2u);
    EXPECT_EQ(layout->series[0].points, std::vector<QPointF>{QPointF(212, 192 - 7.0 / 15 * 180)});
    EXPECT_EQ(stepKindsOf(layout->series[0].line), std::vector<StepKind>{StepKind::Move});
    EXPECT_EQ(layout->xLabels[0].box.center().x(), 212);
}

TEST(ReportingLineChartGeometryTest, PaintsDotsAndLinesInTheSeriesColour)
{
    QImage image(390, 220, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ReportingLineChart::paintChart(painter, {"W01", "W02"}, {{{0, 3}, QColor(0, 0, 255), true}},
                                       ReportingLineChart::styleFor(false, QString()), image.size());
    }
    // A straight line from the bottom left to the top right of the plot.
    EXPECT_EQ(image.pixelColor(212, 102), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(380, 17), QColor(0, 0, 255));
    // The tint under it, not above it.
    EXPECT_NE(image.pixelColor(300, 160), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 40), QColor(Qt::white));
}
