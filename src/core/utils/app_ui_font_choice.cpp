/*
 * Maps typeface choices to their stored names and back. One switch holds the names, and the
 * reverse lookup runs through the list of choices comparing against it, so the two directions
 * cannot disagree.
 */
#include "core/utils/app_ui_font_choice.h"

namespace quorvalin {

const std::array<AppUiFontChoice, 10> &AppUiFontChoices::all()
{
    // A choice missing here still gets a name but is never found by fromStorage; the size 10 must
    // grow with the list.
    static const std::array<AppUiFontChoice, 10> choices = {
        AppUiFontChoice::System,     AppUiFontChoice::Inter,         AppUiFontChoice::Outfit,
        AppUiFontChoice::RobotoSlab, AppUiFontChoice::Jura,          AppUiFontChoice::Exo2,
        AppUiFontChoice::GoogleSans, AppUiFontChoice::RedHatDisplay, AppUiFontChoice::SpaceGrotesk,
        AppUiFontChoice::Merriweather,
    };
    return choices;
}

QString AppUiFontChoices::name(AppUiFontChoice choice)
{
    switch (choice) {
    case AppUiFontChoice::System: return QStringLiteral("system");
    case AppUiFontChoice::Inter: return QStringLiteral("inter");
    case AppUiFontChoice::Outfit: return QStringLiteral("outfit");
    case AppUiFontChoice::RobotoSlab: return QStringLiteral("robotoSlab");
    case AppUiFontChoice::Jura: return QStringLiteral("jura");
    case AppUiFontChoice::Exo2: return QStringLiteral("exo2");
    case AppUiFontChoice::GoogleSans: return QStringLiteral("googleSans");
    case AppUiFontChoice::RedHatDisplay: return QStringLiteral("redHatDisplay");
    case AppUiFontChoice::SpaceGrotesk: return QStringLiteral("spaceGrotesk");
    case AppUiFontChoice::Merriweather: return QStringLiteral("merriweather");
    }
    // Reached only by a value outside the enumerators, which then gets the system name.
    return QStringLiteral("system");
}

std::optional<AppUiFontChoice> AppUiFontChoices::fromStorage(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // If two choices shared a name, the earlier one in the list would win.
    for (AppUiFontChoice choice : all()) {
        if (name(choice) == *text)
            return choice;
    }
    return std::nullopt;
}

} // namespace quorvalin
