/*
 * Works out the relief and bolt holes of one wall panel as canvas shapes measured from the panel's
 * start-bottom corner. record() hands the cell size and scale to a TankStampPattern, whose points
 * go through localPoint(), so stars, circles and slots come out already skewed onto the chosen
 * wall. Pen widths and hole radii are applied after that projection and stay the same at every
 * scale. The shapes are stored back to front, while the holes are collected apart in one path.
 */
#include "features/calculator/widgets/tank_3d_painter_stamp.h"

#include "features/calculator/widgets/tank_3d_scene_geometry.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <QtMath>

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>

namespace quorvalin {

namespace {

constexpr double kStampHoleRadius = 1.1; // canvas units, whatever the scale
constexpr int kStampCircleSegments = 32;
// Counts both ends of the arc, so 11 points make ten steps; stampArc divides by this count less
// one, so it must stay above 1.
constexpr int kStampSlotPoints = 11;

// Maps the panel's pattern coordinates onto the canvas: centred on the panel and stretched to
// its proportions, so a figure of radius r is an ellipse of r times the cell's width across and r
// times its height up; angles counter-clockwise from the face's horizontal axis.
class TankStampPattern {
public:
    TankStampPattern(Tank3DWallFace face, double scale, double width, double height)
        : m_face(face), m_scale(scale), m_width(width), m_height(height)
    {
    }

    // p and q are fractions of the cell from its centre, so -0.5 to 0.5 spans the panel; at(0.5,
    // 0) on a panel 0.5 wide is u = 0.25 + 0.25 = 0.5, its end edge.
    QPointF at(double p, double q) const
    {
        return Tank3DPainterStamp::localPoint(m_face, m_scale, m_width / 2.0 + p * m_width,
                                              m_height / 2.0 + q * m_height);
    }
    QPointF polar(double radius, double degrees) const
    {
        const double radians = qDegreesToRadians(degrees);
        return at(radius * std::cos(radians), radius * std::sin(radians));
    }
    QPointF polarFrom(QPointF centre, double radius, double degrees) const
    {
        const double radians = qDegreesToRadians(degrees);
        return at(centre.x() + radius * std::cos(radians), centre.y() + radius * std::sin(radians));
    }

private:
    Tank3DWallFace m_face;
    double m_scale;
    double m_width;
    double m_height;
};

// Traces four blunt points on the diagonals, each with three vertices, joined by two curves that
// meet in a valley halfway to the next point. With radii 0.38 and 0.08 a point reaches 0.46 from
// the centre.
QPainterPath stampStarPath(const TankStampPattern &pattern, double pointRadius, double tipRadius, double valleyRadius)
{
    static constexpr std::array<double, 4> angles{-135.0, -45.0, 45.0, 135.0};
    const auto tip = [&](std::size_t point, int which) {
        // The last curve asks for point 4, which wraps to point 0 and so ends exactly where the
        // path began.
        const double alpha = angles[point % angles.size()];
        const QPointF centre(pointRadius * std::cos(qDegreesToRadians(alpha)),
                             pointRadius * std::sin(qDegreesToRadians(alpha)));
        // Vertices 0, 1 and 2 lie 60 degrees before, on and 60 degrees after the point's own
        // direction.
        return pattern.polarFrom(centre, tipRadius, alpha + 60.0 * (which - 1));
    };
    QPainterPath path;
    path.moveTo(tip(0, 0));
    for (std::size_t point = 0; point < angles.size(); ++point) {
        const double alpha = angles[point];
        // The last point needs its successor at 225 rather than -135 degrees, otherwise the
        // control angle would not fall between the two.
        const double next = point + 1 < angles.size() ? angles[point + 1] : angles[0] + 360.0;
        path.lineTo(tip(point, 1));
        path.lineTo(tip(point, 2));
        path.quadTo(pattern.polar(pointRadius - 0.08, alpha + 22.5), pattern.polar(valleyRadius, alpha + 45.0));
        path.quadTo(pattern.polar(pointRadius - 0.08, next - 22.5), tip(point + 1, 0));
    }
    path.closeSubpath();
    return path;
}

QPainterPath stampCirclePath(const TankStampPattern &pattern, double radius)
{
    QPolygonF polygon;
    // The start point is not repeated at 360 degrees; closeSubpath() draws the last edge.
    for (int segment = 0; segment < kStampCircleSegments; ++segment)
        polygon << pattern.polar(radius, 360.0 * segment / kStampCircleSegments);
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

// Samples 30 degrees around the centre angle in 3 degree steps; a centre of 90 runs from 75 to
// 105.
QPolygonF stampArc(const TankStampPattern &pattern, double radius, double centreDegrees)
{
    QPolygonF arc;
    for (int k = 0; k < kStampSlotPoints; ++k)
        arc << pattern.polar(radius, centreDegrees - 15.0 + 30.0 * k / (kStampSlotPoints - 1));
    return arc;
}

QColor stampWithAlpha(QColor colour, double opacity)
{
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

QPen stampPen(const QColor &colour, double width)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void addStampHoles(QPainterPath &holes, int count, QPointF from, QPointF to)
{
    // The fractions include 0 and 1, so with two or more holes one sits on each end point. The
    // radius is not projected, which keeps the dots round on a skewed wall.
    for (const double fraction : Tank3DSceneGeometry::holeFractions(count))
        holes.addEllipse(from + (to - from) * fraction, kStampHoleRadius, kStampHoleRadius);
}

} // namespace

QPointF Tank3DPainterStamp::localPoint(Tank3DWallFace face, double scale, double u, double v)
{
    // Both walls descend half a module per module along u, but the right-hand one runs to the left
    // on the canvas and the left-hand one to the right.
    const double sigma = face == Tank3DWallFace::Right ? -1.0 : 1.0;
    return {sigma * u * Tank3DSceneGeometry::kCos30 * scale, u / 2.0 * scale - v * scale};
}

Tank3DPainterStamp Tank3DPainterStamp::record(Tank3DWallFace face, double cellWidth, double cellHeight, double scale,
                                              const Tank3DPanelShades &shades, const Tank3DScenePalette &palette,
                                              bool printMode)
{
    Tank3DPainterStamp stamp;
    stamp.cellWidth = cellWidth;
    stamp.cellHeight = cellHeight;
    stamp.holeColour = palette.softEdge;
    const TankStampPattern pattern(face, scale, cellWidth, cellHeight);
    const QPen shadow = stampPen(stampWithAlpha(Qt::black, palette.shadowOpacity), 0.8);
    const QPen highlight = stampPen(stampWithAlpha(Qt::white, palette.highlightOpacity), 0.8);

    stamp.shapes.push_back({stampStarPath(pattern, 0.38, 0.08, 0.22), shades.dark, shadow});
    // The smaller light star goes over the dark one and leaves a dark rim: its points reach 0.405
    // against 0.46.
    stamp.shapes.push_back({stampStarPath(pattern, 0.35, 0.055, 0.19), shades.light, highlight});

    const QPainterPath boss = stampCirclePath(pattern, 0.13);
    QBrush bossFill(shades.base);
    // Print keeps the plain base colour; on screen the boss is shaded from the top left to the
    // bottom right of its projected bounds.
    if (!printMode) {
        const QRectF bounds = boss.boundingRect();
        QLinearGradient gradient(bounds.topLeft(), bounds.bottomRight());
        gradient.setColorAt(0.0, shades.lightest);
        gradient.setColorAt(0.5, shades.base);
        gradient.setColorAt(1.0, shades.dark);
        bossFill = QBrush(gradient);
    }
    stamp.shapes.push_back({boss, bossFill, shadow});
    stamp.shapes.push_back({stampCirclePath(pattern, 0.17), Qt::NoBrush, highlight});

    const QPen slotLine = stampPen(stampWithAlpha(shades.darkest, 0.15), 0.8);
    for (const double centre : {-90.0, 0.0, 90.0, 180.0}) {
        QPolygonF band = stampArc(pattern, 0.35 - 0.0175, centre);
        const QPolygonF outer = stampArc(pattern, 0.35 + 0.0175, centre);
        // The outer arc is appended backwards so that the outline goes out along one edge and
        // returns along the other; in the same direction the band would cross itself.
        std::copy(outer.rbegin(), outer.rend(), std::back_inserter(band));
        QPainterPath bandPath;
        bandPath.addPolygon(band);
        bandPath.closeSubpath();
        stamp.shapes.push_back({bandPath, shades.dark, shadow});
        QPainterPath line;
        line.addPolygon(stampArc(pattern, 0.343, centre));
        stamp.shapes.push_back({line, Qt::NoBrush, slotLine});
    }

    stamp.holes.setFillRule(Qt::WindingFill); // corner dots may overlap
    // Taken from the shorter side so that the three rows keep one distance from their edges: a 1
    // by 0.5 cell gives 0.0125 modules.
    const double inset = 0.025 * std::min(cellWidth, cellHeight);
    const auto local = [&](double u, double v) { return localPoint(face, scale, u, v); };
    stamp.bottomHoleCount = Tank3DSceneGeometry::holeCountForEdgeLength(cellWidth);
    stamp.startHoleCount = Tank3DSceneGeometry::holeCountForEdgeLength(cellHeight);
    stamp.endHoleCount = stamp.startHoleCount;
    addStampHoles(stamp.holes, stamp.bottomHoleCount, local(0, inset), local(cellWidth, inset));
    addStampHoles(stamp.holes, stamp.startHoleCount, local(inset, 0), local(inset, cellHeight));
    // Rows follow the bottom and the two sides only; the top edge gets none from this stamp.
    addStampHoles(stamp.holes, stamp.endHoleCount, local(cellWidth - inset, 0), local(cellWidth - inset, cellHeight));
    return stamp;
}

} // namespace quorvalin
