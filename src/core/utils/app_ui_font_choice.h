#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quorvalin {

// The typeface of the whole interface, in the order the appearance settings list them.
enum class AppUiFontChoice {
    System,
    Inter,
    Outfit,
    RobotoSlab,
    Jura,
    Exo2,
    GoogleSans,
    RedHatDisplay,
    SpaceGrotesk,
    Merriweather,
};

// The stored names of the typefaces ("system", "robotoSlab", ...). Stateless.
namespace AppUiFontChoices {

const std::array<AppUiFontChoice, 10> &all();
// The stored name of the choice.
QString name(AppUiFontChoice choice);
// The choice whose name equals the text exactly (letter case included); nothing for an absent
// or unknown text.
std::optional<AppUiFontChoice> fromStorage(const std::optional<QString> &text);

} // namespace AppUiFontChoices

} // namespace quorvalin
