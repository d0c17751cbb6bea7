/*
 * Turns module counts into the numbers a drawing needs: the projection, the wall and roof
 * divisions, hole positions and dimension lines. dimensionLines() needs a finished projection,
 * whose scale also sets how far the "a" and "b" lines shift. Hole positions take two steps, a
 * count from the edge length and then fractions from that count. No state is kept between calls.
 */
#include "features/calculator/widgets/tank_3d_scene_geometry.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {
// Remainders at or below this are rounding, not a half module.
constexpr double kTankSceneEpsilon = 0.01;
} // namespace

Tank3DSceneGeometry::Projection Tank3DSceneGeometry::projectionFor(double widthModules, double lengthModules,
                                                                   double heightModules, QSizeF canvas,
                                                                   double marginFraction)
{
    const double w = widthModules;
    const double l = lengthModules;
    const double h = heightModules;
    // The extra 1.21 modules make the tank itself take less than the free share, and they keep the
    // divisors below above zero when both plan extents are 0.
    const double e = w + l + 1.21;
    const double free = 1.0 - marginFraction;
    const double sx = canvas.width() * free / (e * kCos30);
    const double sy = canvas.height() * free / (e / 2.0 + h);
    Projection projection;
    // The tighter direction decides, then the limits apply; a tank that would need less than the
    // minimum scale is drawn at the minimum and exceeds the free area.
    projection.scale = std::clamp(std::min(sx, sy), kMinScale, kMaxScale);
    const double s = projection.scale;
    // The outline reaches w modules left and l right of the origin, h above and (w + l) / 2 below
    // it, so the origin moves off the canvas centre by half of each difference.
    projection.originX = canvas.width() / 2.0 - (l - w) / 2.0 * kCos30 * s;
    projection.originY = (canvas.height() + h * s - (w + l) / 2.0 * s) / 2.0;
    return projection;
}

std::vector<double> Tank3DSceneGeometry::moduleOffsets(double extent)
{
    // Without this test an infinite extent would never end the loop.
    if (!std::isfinite(extent) || extent <= 0.0)
        return {0.0};
    std::vector<double> offsets;
    double offset = 0.0;
    // The strict comparison keeps a whole extent from appearing twice, since it is appended after
    // the loop.
    while (offset < extent) {
        offsets.push_back(offset);
        offset += 1.0;
    }
    offsets.push_back(extent);
    return offsets;
}

double Tank3DSceneGeometry::trailingCellSize(const std::vector<double> &offsets)
{
    if (offsets.size() < 2)
        return 1.0;
    return offsets[offsets.size() - 1] - offsets[offsets.size() - 2];
}

std::vector<double> Tank3DSceneGeometry::roofAxisOffsets(double extent)
{
    const double whole = std::floor(extent);
    const int n = static_cast<int>(whole);
    const double fraction = extent - whole;
    std::vector<double> offsets;
    // Pairs stop at the last even module and the rest becomes one final strip: 2.5 gives 0, 2,
    // 2.5; 3 gives 0, 2, 3; 3.5 gives 0, 2, 3.5.
    const int lastEven = 2 * (n / 2);
    for (int offset = 0; offset <= lastEven; offset += 2)
        offsets.push_back(offset);
    const bool odd = n % 2 == 1;
    if (odd && fraction > kTankSceneEpsilon)
        offsets.push_back(lastEven + 1.5); // the last full module and the half one form a strip
    else if (odd)
        offsets.push_back(lastEven + 1.0);
    else if (fraction > kTankSceneEpsilon)
        offsets.push_back(lastEven + fraction);
    return offsets;
}

int Tank3DSceneGeometry::holeCountForEdgeLength(double modules)
{
    // Written as a negation so that NaN also yields no holes.
    if (!(modules > kTankSceneEpsilon))
        return 0;
    int count = 0;
    int segments = 0;
    double remaining = modules;
    while (remaining > kTankSceneEpsilon) {
        // The tolerance lets a remainder just under 1 count as a full module. For 1.5 modules the
        // loop adds 8, then 4 less the shared one, giving 11.
        const bool whole = remaining >= 1.0 - kTankSceneEpsilon;
        count += whole ? 8 : 4;
        if (segments > 0)
            --count; // the corner hole is shared with the segment before
        ++segments;
        remaining -= whole ? 1.0 : 0.5;
    }
    return count;
}

std::vector<double> Tank3DSceneGeometry::holeFractions(int count)
{
    if (count <= 0)
        return {};
    // A single hole is handled apart because the division by count - 1 would be by zero.
    if (count == 1)
        return {0.5};
    std::vector<double> fractions;
    fractions.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        fractions.push_back(static_cast<double>(k) / (count - 1));
    return fractions;
}

double Tank3DSceneGeometry::dimensionShiftFactor(double scale, double labelFontSize)
{
    if (!(labelFontSize > 0.0))
        return 1.0;
    // With a font size of 12 the factor reaches 1 at a scale of about 90.5; at 50 it is about
    // 0.55.
    const double k = scale * 1.1 * kCos30 * 0.32 / (2.3 * labelFontSize);
    return k < 1.0 ? k : 1.0;
}

bool Tank3DSceneGeometry::isFlatPanel(double widthModules, double scale)
{
    // A half module turns flat below a scale of 24, a full one below 12.
    return widthModules * scale < kFlatPanelWidth;
}

std::vector<std::pair<QPointF, QPointF>> Tank3DSceneGeometry::DimensionLine::ticks(double halfLength) const
{
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    if (length == 0.0)
        return {};
    // The line's direction turned by 90 degrees and set to halfLength; the zero-length case has to
    // leave before this division.
    const QPointF normal(-along.y() / length * halfLength, along.x() / length * halfLength);
    return {{from - normal, from + normal}, {to - normal, to + normal}};
}

std::vector<Tank3DSceneGeometry::DimensionLine> Tank3DSceneGeometry::dimensionLines(const Projection &projection,
                                                                                   double widthModules,
                                                                                   double lengthModules,
                                                                                   double heightModules,
                                                                                   double labelFontSize)
{
    const double w = widthModules;
    const double l = lengthModules;
    const double h = heightModules;
    const double f = labelFontSize;
    const double k = dimensionShiftFactor(projection.scale, f);
    // The shift is added after projecting, so it is in canvas units and does not tilt with the
    // axes.
    const auto line = [&projection](const char *letter, QPointF shift, double x0, double y0, double z0, double x1,
                                    double y1, double z1) {
        return DimensionLine{QString::fromLatin1(letter), projection.project(x0, y0, z0) + shift,
                             projection.project(x1, y1, z1) + shift};
    };
    return {line("b", QPointF(-1.15 * f * k, 0), 0, l + 0.55, 0, w, l + 0.55, 0),
            line("a", QPointF(1.15 * f * k, 0), w + 0.55, 0, 0, w + 0.55, l, 0),
            line("h", QPointF(2 - 0.575 * f, 0), 0, l + 0.55, 0.35, 0, l + 0.55, h + 0.3)};
}

} // namespace quorvalin
