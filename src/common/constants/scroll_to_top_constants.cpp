/*
 * Turns a scroll offset, a visibility flag and a safe inset into the button's look and place,
 * working from the arguments and the header's constants alone.
 */
#include "common/constants/scroll_to_top_constants.h"

#include "common/constants/color_opacity.h"

namespace quorvalin {

QList<BoxShadow> ScrollToTopConstants::halo(bool isDark)
{
    const QColor shadow = ColorOpacity::withOpacity(QColor(0x0F, 0x17, 0x2A), isDark ? 0.34 : 0.22);
    return {BoxShadow(shadow, 14, 1)};
}

bool ScrollToTopConstants::showsButton(double scrollOffset)
{
    // Strict comparison: an offset of exactly 128 still gives false.
    return scrollOffset > kShowAfterOffset;
}

double ScrollToTopConstants::buttonOpacity(bool visible)
{
    return visible ? 1 : 0;
}

double ScrollToTopConstants::buttonScale(bool visible)
{
    return visible ? 1 : kHiddenScale;
}

double ScrollToTopConstants::bottomGap(double bottomSafeInset)
{
    return bottomSafeInset + edgeGap();
}

} // namespace quorvalin
