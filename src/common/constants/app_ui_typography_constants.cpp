/*
 * Turns the effective choice of AppUiFontSelection into a family name and builds text styles on
 * it. textStyleFamily holds the one mapping; the platform, kit, theme and preview lookups end
 * there, apart from the theme's empty answer for System. Nothing is cached here, so each call asks
 * for the current choice, and fontChanged tells QML to read its properties again.
 */
#include "common/constants/app_ui_typography_constants.h"

#include "common/constants/app_ui_color_constants.h"
#include "core/utils/app_ui_font_selection.h"

#include <QFontDatabase>

namespace quorvalin {

AppUiTypographyConstants::AppUiTypographyConstants()
{
    // Forwards the shared selection's signal; passing this as the context ends the connection when
    // this object is destroyed.
    connect(&AppUiFontSelection::instance(), &AppUiFontSelection::choiceChanged, this,
            &AppUiTypographyConstants::fontChanged);
}

QString AppUiTypographyConstants::systemFontFamily()
{
#ifdef Q_OS_MACOS
    return QStringLiteral(".AppleSystemUIFont");
#else
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
#endif
}

QString AppUiTypographyConstants::textStyleFamily(AppUiFontChoice choice)
{
    switch (choice) {
    case AppUiFontChoice::System: return systemFontFamily();
    case AppUiFontChoice::Inter: return QStringLiteral("Inter");
    case AppUiFontChoice::Outfit: return QStringLiteral("Outfit");
    case AppUiFontChoice::RobotoSlab: return QStringLiteral("Roboto Slab");
    case AppUiFontChoice::Jura: return QStringLiteral("Jura");
    case AppUiFontChoice::Exo2: return QStringLiteral("Exo 2");
    case AppUiFontChoice::GoogleSans: return QStringLiteral("Google Sans");
    case AppUiFontChoice::RedHatDisplay: return QStringLiteral("Red Hat Display");
    case AppUiFontChoice::SpaceGrotesk: return QStringLiteral("Space Grotesk");
    case AppUiFontChoice::Merriweather: return QStringLiteral("Merriweather");
    }
    // Reached only for a value without a case above. Leaving out a default label lets the compiler
    // warn about a newly added choice that has no case.
    return systemFontFamily();
}

QString AppUiTypographyConstants::platformFontFamilyForSize(double)
{
    return platformFontFamily();
}

QString AppUiTypographyConstants::platformFontFamily()
{
    return textStyleFamily(AppUiFontSelection::instance().effective());
}

QString AppUiTypographyConstants::kitFontFamily()
{
    return platformFontFamily();
}

std::optional<QString> AppUiTypographyConstants::materialThemeFontFamily()
{
    const AppUiFontChoice choice = AppUiFontSelection::instance().effective();
    if (choice == AppUiFontChoice::System)
        return std::nullopt;
    return textStyleFamily(choice);
}

QString AppUiTypographyConstants::materialThemeFontFamilyOrEmpty()
{
    // The property is a plain QString, so an absent family has to become an empty string.
    return materialThemeFontFamily().value_or(QString());
}

QString AppUiTypographyConstants::previewFontFamily(AppUiFontChoice choice)
{
    return textStyleFamily(choice);
}

QString AppUiTypographyConstants::previewFontFamily(const QString &choiceName)
{
    return textStyleFamily(AppUiFontChoices::fromStorage(choiceName).value_or(AppUiFontChoice::System));
}

AppTextStyle AppUiTypographyConstants::buttonLabel()
{
    return AppTextStyle(platformFontFamilyForSize(16), 16, 500, -0.3);
}

AppTextStyle AppUiTypographyConstants::inputHintStyle(bool isDark, double fontSize)
{
    // The colour is fixed at the call, so a style that was kept does not follow a later change of
    // appearance.
    return AppTextStyle(platformFontFamilyForSize(fontSize), fontSize, 300, -0.3)
        .withColor(AppUiColorConstants::textHint(isDark));
}

} // namespace quorvalin
