/*
 * Picks placeholder colours by theme and a corner radius by block height. In the light theme the
 * base and the highlight are the same colour.
 */
#include "common/constants/skeleton_constants.h"

#include "common/constants/color_opacity.h"

namespace quorvalin {

QColor SkeletonConstants::baseFill(bool isDark)
{
    return isDark ? QColor(0x1F, 0x25, 0x38) : QColor(0xE2, 0xE4, 0xEC);
}

QColor SkeletonConstants::highlightFill(bool isDark)
{
    return isDark ? ColorOpacity::withOpacity(QColor(0x3A, 0x42, 0x60), 0.55) : QColor(0xE2, 0xE4, 0xEC);
}

double SkeletonConstants::tallBlockBorderRadius(double blockHeight)
{
    return blockHeight >= 32 ? 8 : 6;
}

} // namespace quorvalin
