#pragma once

#include <QString>

#include <array>

namespace quorvalin {

// Where a bill-of-materials line is shown, in display order.
enum class BomDisplaySection { Modules, Steel, Consumables, LaborAndShipping };

inline constexpr std::array<BomDisplaySection, 4> kBomDisplaySections = {
    BomDisplaySection::Modules, BomDisplaySection::Steel, BomDisplaySection::Consumables,
    BomDisplaySection::LaborAndShipping};

// "BomDisplaySection.modules" and so on.
QString toString(BomDisplaySection section);
// The translation key of the section's title.
QString titleKeyOf(BomDisplaySection section);

} // namespace quorvalin
