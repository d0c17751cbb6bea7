#include "common/constants/scroll_to_top_constants.h"

#include "common/constants/color_opacity.h"

namespace quorvalin {

QList<BoxShadow> ScrollToTopConstants::halo(bool isDark)
{
    const QColor shadow = ColorOpacity::withOpacity(QColor(0x0F, 0x17, 0x2A), isDark ? 0.34 : 0.22);
    return {BoxShadow(shadow, 14, 1)};
}

} // namespace quorvalin
