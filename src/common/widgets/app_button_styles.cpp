/*
 * Builds a button's style from kind, state and theme in layers. resolve() sends the primary kind
 * down its own path; the outline kinds start from a shared base, which is then recoloured for the
 * disabled or hovered state. Disabled wins over hovered in both paths. Padding and height limits
 * come from the action button or compact control helpers, so they are not set here.
 */
#include "common/widgets/app_button_styles.h"

#include "common/constants/app_ui_color_constants.h"
#include "common/constants/color_opacity.h"
#include "common/widgets/app_action_button_style.h"
#include "common/widgets/app_compact_control_style.h"

namespace quorvalin {

namespace {

// The kit's hover tint: dark fills lighten, light fills darken.
QColor buttonStylesHovered(const QColor &fill, const QuorvalinKitThemeData &theme)
{
    const QColor tint = theme.colors.isDark ? ColorOpacity::withOpacity(Qt::white, theme.hoverLighten)
                                            : ColorOpacity::withOpacity(Qt::black, theme.hoverDarken);
    return ColorOpacity::alphaBlend(tint, fill);
}

// The kit draws a disabled outline button at its disabled opacity.
QColor buttonStylesFaded(const QColor &color, const QuorvalinKitThemeData &theme)
{
    QColor faded = color.toRgb();
    // Scales the colour's own alpha instead of replacing it: at a disabled opacity of 0.5, alpha
    // 0.8 becomes 0.4 and a fully transparent colour stays transparent.
    faded.setAlphaF(faded.alphaF() * theme.disabledOpacity);
    return faded;
}

AppButtonStyle buttonStylesPrimary(const QuorvalinKitThemeData &theme, bool enabled, bool hovered)
{
    AppButtonStyle style;
    style.radius = theme.buttonRadius;
    const bool isDark = theme.colors.isDark;
    if (!enabled) {
        style.fill = AppUiColorConstants::primaryButtonDisabledBg(isDark);
        style.foreground = AppUiColorConstants::primaryButtonDisabledFg(isDark);
    } else {
        style.fill = hovered ? buttonStylesHovered(theme.colors.primary, theme) : theme.colors.primary;
        style.foreground = theme.colors.primaryForeground;
    }
    return AppActionButtonStyle::standardContent(style);
}

AppButtonStyle buttonStylesOutline(const QuorvalinKitThemeData &theme, double height)
{
    AppButtonStyle style;
    style.foreground = theme.colors.foreground;
    // The same height is passed as minimum and maximum, so a button of 36 is held at exactly 36,
    // while 44 takes the standard branch.
    if (height < AppButtonStyles::kStandardHeight)
        return AppCompactControlStyle::outline(style, height, height, theme);
    return AppActionButtonStyle::standardContent(
        style.withShape(theme.buttonRadius, theme.colors.border, theme.borderWidth), height);
}

} // namespace

AppButtonStyle AppButtonStyles::resolve(Kind kind, const QuorvalinKitThemeData &theme, bool enabled, bool hovered,
                                        double height)
{
    if (kind == Primary)
        return buttonStylesPrimary(theme, enabled, hovered);

    // The destructive kind is built at the standard height whatever height the caller gives, so it
    // never takes the compact outline.
    AppButtonStyle style = kind == DestructiveOutline
        ? AppActionButtonStyle::destructiveOutline(buttonStylesOutline(theme, kStandardHeight),
                                                   AppActionButtonStyle::kBorderRadius, theme.colors.destructive,
                                                   theme.borderWidth)
        : buttonStylesOutline(theme, height);
    // Runs after the kind's colours are set, so a destructive outline fades from its own colours.
    if (!enabled) {
        style.foreground = buttonStylesFaded(style.foreground, theme);
        style.borderColor = buttonStylesFaded(style.borderColor, theme);
    } else if (hovered) {
        style.fill = theme.colors.secondary;
    }
    return style;
}

QColor AppButtonStyles::spinnerColor(Kind kind, const QuorvalinKitThemeData &theme)
{
    switch (kind) {
    case Primary:
        return Qt::white;
    case DestructiveOutline:
        return AppUiColorConstants::destructiveAction(theme.colors.isDark);
    // Leaves the switch for the shared return below, which also gives a value outside the enum a
    // colour.
    case Outline:
        break;
    }
    return theme.colors.foreground;
}

} // namespace quorvalin
