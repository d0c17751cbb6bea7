#include "common/widgets/app_cubic_curve.h"

namespace quorvalin {

namespace {

double cubicBezierAt(double a, double b, double m)
{
    return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m;
}

} // namespace

double AppCubicCurve::transform(double t) const
{
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // x(m) rises monotonically for control x values within 0..1: bisect for x(m) = t.
    double low = 0;
    double high = 1;
    for (int step = 0; step < 60; ++step) {
        const double mid = (low + high) / 2;
        const double x = cubicBezierAt(x1, x2, mid);
        if (x < t)
            low = mid;
        else
            high = mid;
    }
    return cubicBezierAt(y1, y2, (low + high) / 2);
}

} // namespace quorvalin
