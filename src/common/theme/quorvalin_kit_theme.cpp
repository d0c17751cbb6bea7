/*
 * Assembles the complete kit theme for an appearance: tokens give the palette, the palette gives
 * the type scale, and both feed the component styles. Nothing is cached, so every read of the
 * light or dark property builds a fresh theme. The singleton object exists to relay typeface
 * changes to QML bindings.
 */
#include "common/theme/quorvalin_kit_theme.h"

#include "common/constants/app_ui_color_constants.h"
#include "common/constants/mosaro_color_tokens.h"
#include "core/utils/app_ui_font_selection.h"

namespace quorvalin {

namespace {

QuorvalinKitThemeData buildKitTheme(bool isDark, bool touch)
{
    QuorvalinKitThemeData theme;
    // This comes first because the typography, focus outline and component styles below all read
    // theme.colors.
    theme.colors = QuorvalinKitColors::fromTokens(MosaroColorTokens::resolve(isDark), isDark);
    // The touch scale is the desktop one too: this program runs on desktops only.
    theme.typography = QuorvalinKitTypography::desktop(theme.colors);
    theme.radius = AppUiColorConstants::kCardRadius;
    theme.buttonRadius = AppUiColorConstants::kButtonRadius;
    theme.inputRadius = AppUiColorConstants::kInputRadius;
    // The kit's scale 4, 6, 8, 10, 14, 18, 22, 26, 100 with its fourth and fifth steps at the card radius.
    theme.radii = {4, 6, 8, theme.radius, theme.radius, 18, 22, 26, 100};
    theme.focusOutlineColor = theme.colors.primary;
    theme.headerStyle = QuorvalinKitHeaderStyle::build(theme.colors);
    // Needs the typography assigned above. Border width and disabled opacity are the defaults
    // declared in QuorvalinKitThemeData, since nothing here sets them.
    theme.textFieldStyle =
        QuorvalinKitTextFieldStyle::build(theme.colors, theme.typography.sm, theme.borderWidth, theme.disabledOpacity);
    theme.itemStyle = QuorvalinKitItemStyle::build(theme.colors);
    theme.isTouch = touch;
    // Gives, for example, "Quorvalin Dark Desktop".
    theme.label = QStringLiteral("Quorvalin %1 %2")
                      .arg(isDark ? QStringLiteral("Dark") : QStringLiteral("Light"),
                           touch ? QStringLiteral("Touch") : QStringLiteral("Desktop"));
    return theme;
}

} // namespace

QuorvalinKitTheme::QuorvalinKitTheme()
{
    // Relaying the signal is enough to refresh the theme, because bindings then read the property
    // again and rebuild it with the new typeface.
    connect(&AppUiFontSelection::instance(), &AppUiFontSelection::choiceChanged, this,
            &QuorvalinKitTheme::themeChanged);
}

bool QuorvalinKitTheme::isTouchPlatform()
{
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
    // Decided at compile time, so the answer cannot change while the program runs, as the CONSTANT
    // property requires.
    return true;
#else
    return false;
#endif
}

QuorvalinKitThemeData QuorvalinKitTheme::light(bool touch)
{
    return buildKitTheme(false, touch);
}

QuorvalinKitThemeData QuorvalinKitTheme::dark(bool touch)
{
    return buildKitTheme(true, touch);
}

QuorvalinKitThemeData QuorvalinKitTheme::resolve(bool isDark)
{
    return isDark ? dark(isTouchPlatform()) : light(isTouchPlatform());
}

} // namespace quorvalin
