/*
 * Fits a frame into a visible area by shrinking, moving or centring it, and gives nothing when
 * there is no area or no change is needed. Size is settled first, because the position checks use
 * the shortened width and height.
 */
#include "host/window_placement.h"

namespace quorvalin {

namespace {
constexpr double kOffScreenMargin = 40.0;
constexpr double kCentringFactor = 0.5;
} // namespace

std::optional<QRectF> ensureVisibleOnScreen(const QRectF &frame, const std::optional<QRectF> &visible)
{
    if (!visible)
        return std::nullopt;
    const QRectF &v = *visible;
    const double vMinX = v.x(), vMaxX = v.x() + v.width();
    const double vMinY = v.y(), vMaxY = v.y() + v.height();

    bool changed = false;
    double w = frame.width();
    double h = frame.height();
    if (v.width() < w) {
        w = v.width();
        changed = true;
    }
    if (v.height() < h) {
        h = v.height();
        changed = true;
    }

    const double minX = frame.x(), maxX = frame.x() + w;
    const double minY = frame.y(), maxY = frame.y() + h;
    // Less than 40 units of overlap on either axis counts as lost. With an area from 0 to 1920, x
    // 1890 is past 1880, so a width of 800 is centred at 960 - 400 = 560.
    const bool farOff = maxX < vMinX + kOffScreenMargin || minX > vMaxX - kOffScreenMargin
        || maxY < vMinY + kOffScreenMargin || minY > vMaxY - kOffScreenMargin;
    if (farOff) {
        const double midX = vMinX + v.width() * 0.5, midY = vMinY + v.height() * 0.5;
        return QRectF(midX - w * kCentringFactor, midY - h * kCentringFactor, w, h);
    }

    double x = minX;
    if (vMinX > x) {
        x = vMinX;
        changed = true;
    }
    // The width already fits, so this shift cannot push the left edge out again: x 1500 with width
    // 800 becomes 1120.
    if (x + w > vMaxX) {
        x = vMaxX - w;
        changed = true;
    }
    double y = minY;
    if (vMinY > y) {
        y = vMinY;
        changed = true;
    }
    if (y + h > vMaxY) {
        y = vMaxY - h;
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    return QRectF(x, y, w, h);
}

} // namespace quorvalin
