/*
 * Computes where the band lies for a sweep value and which colour it gives each point of the
 * block. colorAt turns a point into a share of the band's width and mixes the two colours; stops
 * samples colorAt at the places where the gradient bends, so both describe the same fill.
 */
#include "common/widgets/skeleton_band.h"

#include "common/constants/skeleton_constants.h"

#include <algorithm>

namespace quorvalin {

namespace {
QColor skeletonLerp(const QColor &from, const QColor &to, double f)
{
    const auto mix = [f](double a, double b) { return a + (b - a) * f; };
    return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())), static_cast<float>(mix(from.greenF(), to.greenF())),
                            static_cast<float>(mix(from.blueF(), to.blueF())), static_cast<float>(mix(from.alphaF(), to.alphaF())));
}
} // namespace

double SkeletonBand::bandLeft(double blockWidth, double t)
{
    const double a = kHalfBandFraction * blockWidth;
    // For a block 100 wide, a is 55: the left edge runs from -55 at t = 0 to 100 at t = 1.
    return (blockWidth + a) * t - a;
}

double SkeletonBand::bandWidth(double blockWidth)
{
    return 2 * kHalfBandFraction * blockWidth;
}

double SkeletonBand::highlightCentre(double blockWidth, double t)
{
    return bandLeft(blockWidth, t) + bandWidth(blockWidth) * kStops[1];
}

QColor SkeletonBand::colorAt(double x, double blockWidth, double t, const QColor &base, const QColor &highlight)
{
    const double width = bandWidth(blockWidth);
    // Guards the division below; a block without width has no band.
    if (width <= 0)
        return base;
    const double s = (x - bandLeft(blockWidth, t)) / width;
    if (s <= kStops[0] || s >= kStops[2])
        return base;
    if (s <= kStops[1])
        return skeletonLerp(base, highlight, (s - kStops[0]) / (kStops[1] - kStops[0]));
    return skeletonLerp(highlight, base, (s - kStops[1]) / (kStops[2] - kStops[1]));
}

QList<SkeletonGradientStop> SkeletonBand::stops(double blockWidth, double t, const QColor &base, const QColor &highlight)
{
    QList<SkeletonGradientStop> result;
    if (blockWidth <= 0) {
        // Five entries here too, so the count does not depend on the width.
        result.fill(SkeletonGradientStop(0, base), 5);
        result.last() = SkeletonGradientStop(1, base);
        return result;
    }
    const auto at = [&](double position) {
        return SkeletonGradientStop(position, colorAt(position * blockWidth, blockWidth, t, base, highlight));
    };
    result.append(at(0));
    for (const double stop : kStops) {
        const double x = bandLeft(blockWidth, t) + bandWidth(blockWidth) * stop;
        // A stop outside the block moves to the edge and takes the colour found there, not its
        // own. With width 100 and t = 0 the stops at -16.5, 0 and 16.5 become positions 0, 0 and
        // 0.165.
        result.append(at(std::clamp(x / blockWidth, 0.0, 1.0)));
    }
    result.append(at(1));
    return result;
}

double SkeletonBand::cornerRadius(double blockHeight, const QVariant &given)
{
    // A given 0 is kept; a value that does not convert to a number falls through to the default.
    if (given.isValid() && !given.isNull()) {
        bool ok = false;
        const double radius = given.toDouble(&ok);
        if (ok)
            return radius;
    }
    return SkeletonConstants::tallBlockBorderRadius(blockHeight);
}

} // namespace quorvalin
