/*
 * Computes how far a glass bar reaches, and from an animation value how far it has slid, whether
 * it takes input and what inset the content gets. QML values enter through extentOf, which turns
 * them into optionals for extent. The slide, input and inset functions pass the animation value
 * through the same clamp, so they agree at overshoot and on NaN.
 */
#include "common/widgets/app_glass_overlay_geometry.h"

#include "common/widgets/app_glass_top_chrome_scope.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

// Undefined, null, text that is no number, NaN and infinity all count as not given, so extent
// moves on to its next source.
std::optional<double> glassGeometryNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

double glassGeometryUnit(double value)
{
    // NaN counts as hidden: a bar that cannot say where it is must not catch clicks.
    if (std::isnan(value))
        return 0;
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

double AppGlassOverlayGeometry::extent(AppGlassEdge::Edge edge, std::optional<double> measured,
                                       std::optional<double> explicitExtent, double topPadding, double bottomPadding,
                                       double windowHeight)
{
    double value = 0;
    if (measured)
        value = *measured;
    else if (explicitExtent)
        value = *explicitExtent;
    else if (edge == AppGlassEdge::Top)
        value = topPadding + kTopFallback;
    else
        value = bottomPadding + kBottomFallback;
    // With no given size, a top bar under a padding of 24 gets 80, or 50 in a window 50 high. The
    // max keeps the upper bound from falling below 0, as std::clamp requires ordered bounds.
    const double upper = windowHeight > 0 ? windowHeight : value;
    return std::clamp(value, 0.0, std::max(0.0, upper));
}

double AppGlassOverlayGeometry::extentOf(int edge, const QVariant &measured, const QVariant &explicitExtent,
                                         double topPadding, double bottomPadding, double windowHeight)
{
    // An int that names no edge is treated as Bottom.
    const auto glassEdge = edge == AppGlassEdge::Top ? AppGlassEdge::Top
                           : edge == AppGlassEdge::Leading ? AppGlassEdge::Leading
                                                           : AppGlassEdge::Bottom;
    return extent(glassEdge, glassGeometryNumber(measured), glassGeometryNumber(explicitExtent), topPadding,
                  bottomPadding, windowHeight);
}

double AppGlassOverlayGeometry::slideOffset(double extent, double value)
{
    // A bar of extent 80 at value 0.25 has moved 60 away.
    return extent * (1.0 - glassGeometryUnit(value));
}

bool AppGlassOverlayGeometry::acceptsInput(double value)
{
    return glassGeometryUnit(value) >= kInputThreshold;
}

double AppGlassOverlayGeometry::bottomInset(double bottomViewPadding, double extent, double value)
{
    // With a view padding of 34 and an extent of 80, the inset is 34 when hidden, 57 halfway and
    // 80 when shown.
    return bottomViewPadding + (extent - bottomViewPadding) * glassGeometryUnit(value);
}

double AppGlassOverlayGeometry::correctedScrollPixels(double pixels, double maxScrollExtent)
{
    return pixels > maxScrollExtent ? pixels + (maxScrollExtent - pixels) : pixels;
}

QVariant AppGlassOverlayGeometry::topChromeExtentOf(QQuickItem *item)
{
    const std::optional<double> extent = AppGlassTopChromeScope::maybeExtentOf(item);
    return extent ? QVariant(*extent) : QVariant();
}

double AppGlassOverlayGeometry::upperOpacity(int edge)
{
    return edge == AppGlassEdge::Bottom ? 0.88 : 0.80;
}

double AppGlassOverlayGeometry::lowerOpacity(int edge)
{
    return edge == AppGlassEdge::Bottom ? 0.68 : 0.56;
}

double AppGlassOverlayGeometry::upperStop(int edge)
{
    return edge == AppGlassEdge::Bottom ? 0.40 : 0.42;
}

} // namespace quorvalin
