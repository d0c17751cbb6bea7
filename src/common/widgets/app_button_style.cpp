/*
 * Each helper copies the whole style and overwrites one group of fields, leaving the source
 * untouched. The two groups do not overlap, so the helpers can be chained in either order without
 * undoing each other.
 */
#include "common/widgets/app_button_style.h"

namespace quorvalin {

AppButtonStyle AppButtonStyle::withShape(double newRadius, const QColor &newBorderColor, double newBorderWidth) const
{
    AppButtonStyle copy = *this;
    copy.radius = newRadius;
    copy.borderColor = newBorderColor;
    copy.borderWidth = newBorderWidth;
    return copy;
}

AppButtonStyle AppButtonStyle::withContent(double newHorizontalPadding, double newVerticalPadding,
                                           double newMinHeight, double newMaxHeight) const
{
    AppButtonStyle copy = *this;
    copy.horizontalPadding = newHorizontalPadding;
    copy.verticalPadding = newVerticalPadding;
    copy.minHeight = newMinHeight;
    copy.maxHeight = newMaxHeight;
    return copy;
}

} // namespace quorvalin
