/*
 * Holds the ripple's geometry as pure functions: corner radii from the place in a group, reach
 * from the press point, the cancel distance and the splash colour.
 */
#include "common/widgets/app_item_ripple_geometry.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

AppItemRippleGeometry::CornerRadii AppItemRippleGeometry::cornerRadii(GroupPosition position)
{
    const double r = kGroupRadius;
    switch (position) {
    case GroupPosition::Only:
        return {r, r, r, r};
    case GroupPosition::First:
        return {r, r, 0, 0};
    case GroupPosition::Last:
        return {0, 0, r, r};
    case GroupPosition::NotInGroup:
    case GroupPosition::Middle:
        break;
    }
    return {};
}

AppItemRippleGeometry::CornerRadii AppItemRippleGeometry::clipRadii(GroupPosition position, double cornerRadius)
{
    // Zero counts as an own radius and gives square corners.
    if (cornerRadius < 0)
        return cornerRadii(position);
    return {cornerRadius, cornerRadius, cornerRadius, cornerRadius};
}

double AppItemRippleGeometry::topRadius(GroupPosition position)
{
    // The left corner stands for both, as cornerRadii gives left and right the same value.
    return cornerRadii(position).topLeft;
}

double AppItemRippleGeometry::bottomRadius(GroupPosition position)
{
    return cornerRadii(position).bottomLeft;
}

double AppItemRippleGeometry::rippleRadius(const QSizeF &size, const QPointF &center)
{
    // A press at (30, 10) in a 100 × 40 item gives 70 and 30, so the radius is about 76.2.
    const double dx = std::max(center.x(), size.width() - center.x());
    const double dy = std::max(center.y(), size.height() - center.y());
    return std::hypot(dx, dy);
}

bool AppItemRippleGeometry::cancelsRipple(const QPointF &down, const QPointF &now)
{
    // A move of exactly 18 keeps the ripple.
    return std::hypot(now.x() - down.x(), now.y() - down.y()) > kCancelDistance;
}

QColor AppItemRippleGeometry::splashColor(const QColor &foreground, bool isDark)
{
    QColor color = foreground;
    // Replaces the foreground's own alpha rather than scaling it.
    color.setAlphaF(float(isDark ? kSplashOpacityDark : kSplashOpacityLight));
    return color;
}

} // namespace quorvalin
