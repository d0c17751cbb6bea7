/*
 * Builds changed copies of a button style; the outline variant sets its border first and then goes
 * through the standard content, so both share one padding and no maximum height.
 */
#include "common/widgets/app_action_button_style.h"

namespace quorvalin {

AppButtonStyle AppActionButtonStyle::standardContent(const AppButtonStyle &style, double minHeight)
{
    return style.withContent(kHorizontalPadding, kVerticalPadding, minHeight, AppButtonStyle::kNoMaxHeight);
}

AppButtonStyle AppActionButtonStyle::destructiveOutline(const AppButtonStyle &style, double radius,
                                                        const QColor &color, double borderWidth)
{
    AppButtonStyle changed = standardContent(style.withShape(radius, color, borderWidth));
    changed.foreground = color;
    return changed;
}

} // namespace quorvalin
