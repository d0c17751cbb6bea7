#include "features/reporting/widgets/reporting_pie_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvalin::ReportingPieGeometry {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFullSweepSlack = 0.01;
constexpr double kMaxCornerRadius = 5;
constexpr double kMinFilletRadius = 0.5;

QPointF pointAt(QPointF centre, double radius, double angle)
{
    return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

ReportingChartPath sharpOutline(QPointF centre, double inner, double outer, double start, double sweep)
{
    ReportingChartPath path;
    path.moveTo(pointAt(centre, outer, start));
    path.arc(centre, outer, start, sweep);
    path.lineTo(pointAt(centre, inner, start + sweep));
    path.arc(centre, inner, start + sweep, -sweep);
    path.close();
    return path;
}

ReportingChartPath filletedOutline(QPointF centre, double inner, double outer, double start, double sweep, double c)
{
    const double end = start + sweep;
    const double outerInset = std::asin(c / (outer - c));
    const double innerInset = std::asin(c / (inner + c));
    const double outerSweep = std::max(0.0, sweep - 2 * outerInset);
    const double innerSweep = std::max(0.0, sweep - 2 * innerInset);

    ReportingChartPath path;
    path.moveTo(pointAt(centre, outer, start + outerInset));
    path.arc(centre, outer, start + outerInset, outerSweep);
    path.arc(pointAt(centre, outer - c, end - outerInset), c, end - outerInset, outerInset + kPi / 2);
    path.lineTo(pointAt(centre, std::cos(innerInset) * (inner + c), end));
    path.arc(pointAt(centre, inner + c, end - innerInset), c, end + kPi / 2, kPi / 2 - innerInset);
    path.arc(centre, inner, end - innerInset, -innerSweep);
    path.arc(pointAt(centre, inner + c, start + innerInset), c, start + innerInset + kPi, kPi / 2 - innerInset);
    path.lineTo(pointAt(centre, std::cos(outerInset) * (outer - c), start));
    path.arc(pointAt(centre, outer - c, start + outerInset), c, start - kPi / 2, outerInset + kPi / 2);
    path.close();
    return path;
}

} // namespace

Ring ringFor(QSizeF size)
{
    const double side = std::min(size.width(), size.height());
    Ring ring;
    ring.outerRadius = 0.78 * side / 2;
    ring.innerRadius = 0.58 * ring.outerRadius;
    ring.explode = 0.05 * ring.outerRadius;
    return ring;
}

double cornerRadius(double innerRadius, double outerRadius, double sweepAngle)
{
    const double half = (outerRadius - innerRadius) / 2;
    if (!(half > 0 && innerRadius > 0 && outerRadius > 0 && sweepAngle > 0))
        return 0;
    const double a = std::min(0.98 * sweepAngle / 2, kPi / 2 - 0.01);
    const double sine = std::sin(a);
    if (!(sine > 0))
        return 0;
    const double fitsInner = sine >= 1 ? half : sine * innerRadius / (1 - sine);
    const double fitsOuter = sine >= 1 ? half : sine * outerRadius / (1 + sine);
    return std::min({half, fitsInner, fitsOuter, kMaxCornerRadius});
}

DrawnSlice roundedSlice(QPointF centre, const QColor &color, double innerRadius, double outerRadius,
                        double startAngle, double sweepAngle)
{
    DrawnSlice slice;
    slice.color = color;
    slice.centre = centre;
    slice.startAngle = startAngle;
    slice.sweepAngle = sweepAngle;
    if (!(innerRadius < outerRadius) || !(sweepAngle > 0))
        return slice;
    if (sweepAngle >= 2 * kPi - kFullSweepSlack) {
        const double middle = innerRadius + (outerRadius - innerRadius) / 2;
        slice.shape = SliceShape::SolidRing;
        slice.strokeWidth = outerRadius - innerRadius;
        slice.path.moveTo(pointAt(centre, middle, startAngle));
        slice.path.arc(centre, middle, startAngle, sweepAngle);
        return slice;
    }
    slice.cornerRadius = cornerRadius(innerRadius, outerRadius, sweepAngle);
    if (slice.cornerRadius >= kMinFilletRadius) {
        slice.shape = SliceShape::Filleted;
        slice.path = filletedOutline(centre, innerRadius, outerRadius, startAngle, sweepAngle, slice.cornerRadius);
    } else {
        slice.shape = SliceShape::Sharp;
        slice.path = sharpOutline(centre, innerRadius, outerRadius, startAngle, sweepAngle);
    }
    return slice;
}

std::vector<DrawnSlice> layout(const std::vector<ReportingPieSlice> &slices, QSizeF size)
{
    double sum = 0;
    for (const ReportingPieSlice &slice : slices)
        if (slice.value > 0)
            sum += slice.value;
    std::vector<DrawnSlice> drawn;
    if (!(sum > 0) || !std::isfinite(sum))
        return drawn;
    const Ring ring = ringFor(size);
    const QPointF chartCentre(size.width() / 2, size.height() / 2);
    double start = -kPi / 2;
    for (const ReportingPieSlice &slice : slices) {
        if (!(slice.value > 0))
            continue;
        const double sweep = slice.value / sum * 2 * kPi;
        const double middle = start + sweep / 2;
        const QPointF centre = chartCentre + QPointF(ring.explode * std::cos(middle), ring.explode * std::sin(middle));
        DrawnSlice shaped = roundedSlice(centre, slice.color, ring.innerRadius, ring.outerRadius, start, sweep);
        if (!shaped.path.isEmpty())
            drawn.push_back(std::move(shaped));
        start += sweep;
    }
    return drawn;
}

} // namespace quorvalin::ReportingPieGeometry
