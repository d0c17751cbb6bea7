/*
 * Lays the compact outline over a given style, whose fill and foreground pass through unchanged.
 * Vertical padding is 0, so the height limits alone hold the content's height.
 */
#include "common/widgets/app_compact_control_style.h"

namespace quorvalin {

AppButtonStyle AppCompactControlStyle::outlineShape(const AppButtonStyle &style, const QuorvalinKitThemeData &theme)
{
    return style.withShape(kBorderRadius, theme.colors.border, theme.borderWidth);
}

AppButtonStyle AppCompactControlStyle::outline(const AppButtonStyle &style, double minHeight, double maxHeight,
                                               const QuorvalinKitThemeData &theme)
{
    return outlineShape(style, theme).withContent(kHorizontalPadding, 0, minHeight, maxHeight);
}

} // namespace quorvalin
