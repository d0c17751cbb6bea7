/*
 * Maps a display section to two fixed texts, its identifier and the translation key of its title,
 * and leaves looking up the title to the caller.
 */
#include "features/calculator/utils/bom_display_section.h"

namespace quorvalin {

QString toString(BomDisplaySection section)
{
    switch (section) {
    case BomDisplaySection::Modules:
        return QStringLiteral("BomDisplaySection.modules");
    case BomDisplaySection::Steel:
        return QStringLiteral("BomDisplaySection.steel");
    case BomDisplaySection::Consumables:
        return QStringLiteral("BomDisplaySection.consumables");
    case BomDisplaySection::LaborAndShipping:
        return QStringLiteral("BomDisplaySection.laborAndShipping");
    }
    // Each of the four sections returns from the switch, so this empty string is only for a value
    // outside the enumerators. A new section needs a case here and in titleKeyOf.
    return {};
}

QString titleKeyOf(BomDisplaySection section)
{
    switch (section) {
    case BomDisplaySection::Modules:
        return QStringLiteral("bom_section_modules");
    case BomDisplaySection::Steel:
        return QStringLiteral("bom_section_steel");
    case BomDisplaySection::Consumables:
        return QStringLiteral("bom_section_consumables");
    case BomDisplaySection::LaborAndShipping:
        return QStringLiteral("bom_section_labor_shipping");
    }
    return {};
}

} // namespace quorvalin
