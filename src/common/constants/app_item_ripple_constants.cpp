/*
 * Derives translucent hover tints and composites them through ColorOpacity, so a caller can take
 * either the overlay or one finished fill.
 */
#include "common/constants/app_item_ripple_constants.h"

#include "common/constants/color_opacity.h"

namespace quorvalin {

QColor AppItemRippleConstants::hoverColor(const QColor &color, bool isDark)
{
    return ColorOpacity::withOpacity(color, isDark ? 0.08 : 0.05);
}

QColor AppItemRippleConstants::hoverFill(const QColor &base, const QColor &overlay, bool isDark)
{
    return ColorOpacity::alphaBlend(hoverColor(overlay, isDark), base);
}

} // namespace quorvalin
