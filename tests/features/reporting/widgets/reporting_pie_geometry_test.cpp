#include "features/reporting/widgets/reporting_pie_geometry.h"

#include "features/reporting/widgets/reporting_exploded_pie_chart.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace quorvalin;
using Kind = ReportingChartPathStep::Kind;

namespace {

constexpr double kPiePi = std::numbers::pi;

void expectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

std::vector<Kind> kindsOf(const ReportingChartPath &path)
{
    std::vector<Kind> kinds;
    for (const ReportingChartPathStep &step : path.steps())
        kinds.push_back(step.kind);
    return kinds;
}

QPointF onCircle(QPointF centre, double radius, double angle)
{
    return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

} // namespace

TEST(ReportingPieGeometryTest, RingFollowsTheShorterSide)
{
    const ReportingPieGeometry::Ring wide = ReportingPieGeometry::ringFor(QSizeF(200, 100));
    EXPECT_DOUBLE_EQ(wide.outerRadius, 39);
    EXPECT_DOUBLE_EQ(wide.innerRadius, 0.58 * 39);
    EXPECT_DOUBLE_EQ(wide.explode, 0.05 * 39);
    const ReportingPieGeometry::Ring tall = ReportingPieGeometry::ringFor(QSizeF(168, 400));
    EXPECT_DOUBLE_EQ(tall.outerRadius, 0.78 * 84);
}

TEST(ReportingPieGeometryTest, CornerRadiusAndTheSharpSliceSwitch)
{
    struct Case {
        const char *name;
        double inner;
        double outer;
        double sweep;
        double radius;
        ReportingPieGeometry::SliceShape shape;
    };
    using Shape = ReportingPieGeometry::SliceShape;
    const Case cases[] = {
        {"half ring: capped at 5 px", 22.62, 39, kPiePi, 5, Shape::Filleted},
        {"one radian: capped at 5 px", 22.62, 39, 1.0, 5, Shape::Filleted},
        {"thin ring: half its thickness", 30, 34, 1.0, 2, Shape::Filleted},
        {"narrow sweep: fits the inner circle", 22.62, 39, 0.045, 0.5099746127107669, Shape::Filleted},
        {"narrower: below 0.5 and sharp", 22.62, 39, 0.04, 0.4521858901949169, Shape::Sharp},
        {"sweep near 0", 22.62, 39, 0.01, 0.11138333260956901, Shape::Sharp},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double radius = ReportingPieGeometry::cornerRadius(c.inner, c.outer, c.sweep);
        EXPECT_NEAR(radius, c.radius, 1e-9);
        EXPECT_LE(radius, 5);
        EXPECT_LE(radius, (c.outer - c.inner) / 2);
        const ReportingPieGeometry::DrawnSlice slice =
            ReportingPieGeometry::roundedSlice(QPointF(50, 50), Qt::red, c.inner, c.outer, 0, c.sweep);
        EXPECT_EQ(slice.shape, c.shape);
    }
    EXPECT_EQ(ReportingPieGeometry::cornerRadius(20, 20, 1), 0);
    EXPECT_EQ(ReportingPieGeometry::cornerRadius(10, 30, 0), 0);
    EXPECT_EQ(ReportingPieGeometry::cornerRadius(0, 30, 1), 0);
    EXPECT_TRUE(ReportingPieGeometry::roundedSlice(QPointF(), Qt::red, 30, 20, 0, 1).path.isEmpty());
    EXPECT_TRUE(ReportingPieGeometry::roundedSlice(QPointF(), Qt::red, 10, 20, 0, 0).path.isEmpty());
}

TEST(ReportingPieGeometryTest, SharpSliceOutline)
{
    const QPointF centre(50, 50);
    const ReportingPieGeometry::DrawnSlice slice = ReportingPieGeometry::roundedSlice(centre, Qt::red, 20, 40, 0.5, 0.01);
    ASSERT_EQ(kindsOf(slice.path), (std::vector<Kind>{Kind::Move, Kind::Arc, Kind::Line, Kind::Arc, Kind::Close}));
    const auto &steps = slice.path.steps();
    expectNear(steps[0].point, onCircle(centre, 40, 0.5));
    EXPECT_EQ(steps[1].radius, 40);
    EXPECT_DOUBLE_EQ(steps[1].startAngle, 0.5);
    EXPECT_DOUBLE_EQ(steps[1].sweepAngle, 0.01);
    expectNear(steps[2].point, onCircle(centre, 20, 0.51));
    EXPECT_EQ(steps[3].radius, 20);
    EXPECT_DOUBLE_EQ(steps[3].startAngle, 0.51);
    EXPECT_DOUBLE_EQ(steps[3].sweepAngle, -0.01);
}

TEST(ReportingPieGeometryTest, FilletedSliceOutline)
{
    const QPointF centre(84, 84);
    const double inner = 20;
    const double outer = 40;
    const double start = -kPiePi / 2;
    const double sweep = kPiePi / 2;
    const double end = start + sweep;
    const ReportingPieGeometry::DrawnSlice slice = ReportingPieGeometry::roundedSlice(centre, Qt::red, inner, outer, start, sweep);
    ASSERT_EQ(slice.shape, ReportingPieGeometry::SliceShape::Filleted);
    const double c = 5;
    const double outerInset = std::asin(c / (outer - c));
    const double innerInset = std::asin(c / (inner + c));
    ASSERT_EQ(kindsOf(slice.path), (std::vector<Kind>{Kind::Move, Kind::Arc, Kind::Arc, Kind::Line, Kind::Arc, Kind::Arc,
                                                      Kind::Arc, Kind::Line, Kind::Arc, Kind::Close}));
    const auto &steps = slice.path.steps();
    expectNear(steps[0].point, onCircle(centre, outer, start + outerInset));
    EXPECT_DOUBLE_EQ(steps[1].startAngle, start + outerInset);
    EXPECT_DOUBLE_EQ(steps[1].sweepAngle, sweep - 2 * outerInset);
    expectNear(steps[2].centre, onCircle(centre, outer - c, end - outerInset));
    EXPECT_EQ(steps[2].radius, c);
    EXPECT_DOUBLE_EQ(steps[2].sweepAngle, outerInset + kPiePi / 2);
    expectNear(steps[3].point, onCircle(centre, std::cos(innerInset) * (inner + c), end));
    expectNear(steps[4].centre, onCircle(centre, inner + c, end - innerInset));
    EXPECT_DOUBLE_EQ(steps[4].startAngle, end + kPiePi / 2);
    EXPECT_DOUBLE_EQ(steps[4].sweepAngle, kPiePi / 2 - innerInset);
    EXPECT_EQ(steps[5].radius, inner);
    EXPECT_DOUBLE_EQ(steps[5].startAngle, end - innerInset);
    EXPECT_DOUBLE_EQ(steps[5].sweepAngle, -(sweep - 2 * innerInset));
    EXPECT_DOUBLE_EQ(steps[6].startAngle, start + innerInset + kPiePi);
    expectNear(steps[7].point, onCircle(centre, std::cos(outerInset) * (outer - c), start));
    EXPECT_DOUBLE_EQ(steps[8].startAngle, start - kPiePi / 2);
    EXPECT_DOUBLE_EQ(steps[8].sweepAngle, outerInset + kPiePi / 2);

    // Each fillet meets the straight edge and the circle it joins without a jump.
    const QPainterPath path = slice.path.toPainterPath();
    EXPECT_TRUE(path.contains(onCircle(centre, (inner + outer) / 2, start + sweep / 2)));
    EXPECT_FALSE(path.contains(onCircle(centre, (inner + outer) / 2, start - 0.2)));
}

TEST(ReportingPieGeometryTest, ArcsTurnClockwiseOnTheScreen)
{
    ReportingChartPath path;
    path.moveTo(QPointF(60, 50));
    path.arc(QPointF(50, 50), 10, 0, kPiePi / 2);
    const QPointF end = path.toPainterPath().currentPosition();
    EXPECT_NEAR(end.x(), 50, 1e-6);
    EXPECT_NEAR(end.y(), 60, 1e-6);

    // An arc starting away from the current point is joined to it by a line, not a new sub-path.
    ReportingChartPath joined;
    joined.moveTo(QPointF(0, 0));
    joined.arc(QPointF(50, 50), 10, 0, kPiePi);
    const QPainterPath painted = joined.toPainterPath();
    EXPECT_EQ(painted.toSubpathPolygons().size(), 1);
}

TEST(ReportingPieGeometryTest, SlicesInOrderFromStraightUpWithTheirCentresExploded)
{
    const QSizeF area(168, 168);
    const ReportingPieGeometry::Ring ring = ReportingPieGeometry::ringFor(area);
    const std::vector<ReportingPieSlice> slices = {{1, Qt::red}, {0, Qt::green}, {-2, Qt::gray}, {3, Qt::blue}};
    const std::vector<ReportingPieGeometry::DrawnSlice> drawn = ReportingPieGeometry::layout(slices, area);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].color, QColor(Qt::red));
    EXPECT_DOUBLE_EQ(drawn[0].startAngle, -kPiePi / 2);
    EXPECT_DOUBLE_EQ(drawn[0].sweepAngle, kPiePi / 2);
    expectNear(drawn[0].centre, onCircle(QPointF(84, 84), ring.explode, -kPiePi / 4));
    EXPECT_EQ(drawn[1].color, QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(drawn[1].startAngle, 0);
    EXPECT_DOUBLE_EQ(drawn[1].sweepAngle, 3 * kPiePi / 2);
    expectNear(drawn[1].centre, onCircle(QPointF(84, 84), ring.explode, 3 * kPiePi / 4));

    EXPECT_TRUE(ReportingPieGeometry::layout({{0, Qt::red}, {0, Qt::blue}}, area).empty());
    EXPECT_TRUE(ReportingPieGeometry::layout({}, area).empty());
}

TEST(ReportingPieGeometryTest, OneSliceOfTwoIsOneStrokedRing)
{
    const QSizeF area(100, 100);
    const ReportingPieGeometry::Ring ring = ReportingPieGeometry::ringFor(area);
    const std::vector<ReportingPieGeometry::DrawnSlice> drawn =
        ReportingPieGeometry::layout({{0, Qt::red}, {4, Qt::blue}}, area);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].shape, ReportingPieGeometry::SliceShape::SolidRing);
    EXPECT_DOUBLE_EQ(drawn[0].strokeWidth, ring.outerRadius - ring.innerRadius);
    ASSERT_EQ(kindsOf(drawn[0].path), (std::vector<Kind>{Kind::Move, Kind::Arc}));
    EXPECT_DOUBLE_EQ(drawn[0].path.steps()[1].radius, ring.innerRadius + (ring.outerRadius - ring.innerRadius) / 2);
    EXPECT_DOUBLE_EQ(drawn[0].path.steps()[1].sweepAngle, 2 * kPiePi);
    expectNear(drawn[0].centre, QPointF(50, 50 + ring.explode));

    // Just short of a full turn counts as one too.
    EXPECT_EQ(ReportingPieGeometry::roundedSlice(QPointF(), Qt::red, 10, 20, 0, 2 * kPiePi - 0.005).shape,
              ReportingPieGeometry::SliceShape::SolidRing);
    EXPECT_NE(ReportingPieGeometry::roundedSlice(QPointF(), Qt::red, 10, 20, 0, 2 * kPiePi - 0.02).shape,
              ReportingPieGeometry::SliceShape::SolidRing);
}

TEST(ReportingPieGeometryTest, PaintsEachSliceWhereItsAnglesSay)
{
    QImage image(168, 168, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        ReportingExplodedPieChart::paintSlices(painter, {{1, QColor(255, 0, 0)}, {3, QColor(0, 0, 255)}}, image.size());
    }
    const ReportingPieGeometry::Ring ring = ReportingPieGeometry::ringFor(image.size());
    const double middle = (ring.innerRadius + ring.outerRadius) / 2;
    const auto colourAt = [&](double angle) {
        const QPointF point = onCircle(QPointF(84, 84), middle, angle);
        return image.pixelColor(qRound(point.x()), qRound(point.y()));
    };
    // The first quarter runs clockwise from straight up: the upper right.
    EXPECT_EQ(colourAt(-kPiePi / 4), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(3 * kPiePi / 4), QColor(0, 0, 255));
    EXPECT_EQ(colourAt(-3 * kPiePi / 4), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(84, 84).alpha(), 0);
}
