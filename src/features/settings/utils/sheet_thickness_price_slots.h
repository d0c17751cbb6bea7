#pragma once

#include "features/calculator/models/bom_unit_price_parameters.h"

namespace quorvalin {

class ThicknessRules;

// Keeps the steel sheet prices in step with the thickness rules: every thickness a material's
// rules can produce gets a price and a currency slot. Stateless.
namespace SheetThicknessPriceSlots {

// The parameters with missing slots added (seeded from the nearest existing slot, else the
// base price and currency). Existing slots are never changed or removed; when nothing is
// missing the parameters come back unchanged.
BomUnitPriceParameters ensureSlotsForRules(const BomUnitPriceParameters &parameters,
                                           const ThicknessRules &rules);

} // namespace SheetThicknessPriceSlots

} // namespace quorvalin
