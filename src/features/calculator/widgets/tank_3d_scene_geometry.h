#pragma once

#include <QPointF>
#include <QSizeF>

#include <QString>

#include <utility>
#include <vector>

namespace quorvalin {

// The numbers of the isometric tank drawing, apart from any painting: the scale and origin
// that fit a tank of W x L x H modules into a canvas, the projection of a point given in
// modules, how the walls and the roof are divided into panels, and where the bolt holes of a
// panel edge go. Pure functions of plain values, so the drawing's geometry is checked with
// numbers and the painter stays a thin layer over them.
namespace Tank3DSceneGeometry {

inline constexpr double kCos30 = 0.86602540378;
inline constexpr double kMinScale = 2.0;
inline constexpr double kMaxScale = 350.0;
// A panel narrower than this on the canvas is drawn flat, without relief or details.
inline constexpr double kFlatPanelWidth = 12.0;

// Where module space meets the canvas: s canvas units per module and the origin (ox, oy).
struct Projection {
    double scale = kMinScale;
    double originX = 0.0;
    double originY = 0.0;

    // A point x along B, y along A, z up, in modules. (0, 0, 0) is the hidden back corner;
    // (W, L, 0) is the lowest point of the picture.
    QPointF project(double x, double y, double z) const
    {
        return {originX + (y - x) * kCos30 * scale, originY + (y + x) / 2.0 * scale - z * scale};
    }
};

// The scale and origin that centre the tank's outline, leaving the margin fraction of the
// canvas free; the scale is clamped to 2..350 canvas units per module.
Projection projectionFor(double widthModules, double lengthModules, double heightModules, QSizeF canvas,
                         double marginFraction);

// Module offsets of an extent: 0, 1, 2, ... while below it, then the extent itself
// (2.5 gives 0, 1, 2, 2.5; 2 gives 0, 1, 2; 0 gives 0).
std::vector<double> moduleOffsets(double extent);
// The last offset minus the one before it; 1 with fewer than two offsets.
double trailingCellSize(const std::vector<double> &offsets);
// The roof's strips across an extent, two modules wide (see the roof in the painter).
std::vector<double> roofAxisOffsets(double extent);

// Bolt holes along a panel edge of so many modules: 8 per module and 4 per half module, less one
// for every segment after the first (the corner hole is shared); none at 0.01 or less.
int holeCountForEdgeLength(double modules);
// The fractions of the edge's length at which n holes sit: evenly from end to end, a single one
// in the middle.
std::vector<double> holeFractions(int count);

// How much the "a" and "b" dimension letters move aside on small pictures:
// min(1, s * 1.1 * cos30 * 0.32 / (2.3 * f)); 1 when the font size is not positive.
double dimensionShiftFactor(double scale, double labelFontSize);

// Whether a panel of that many modules wide is drawn flat at that scale.
bool isFlatPanel(double widthModules, double scale);

// One dimension line on the canvas, already moved aside, with the letter at its midpoint.
struct DimensionLine {
    QString letter;
    QPointF from;
    QPointF to;

    QPointF midpoint() const { return (from + to) / 2.0; }
    // The two ends of the tick at an end point: perpendicular to the line, halfLength to either
    // side; none for a line of zero length.
    std::vector<std::pair<QPointF, QPointF>> ticks(double halfLength) const;
};

// The "b" line along the right-hand wall, the "a" line along the left-hand one, both half a
// module beyond the walls on the floor, and the upright "h" line at the right corner.
std::vector<DimensionLine> dimensionLines(const Projection &projection, double widthModules, double lengthModules,
                                          double heightModules, double labelFontSize);

} // namespace Tank3DSceneGeometry

} // namespace quorvalin
