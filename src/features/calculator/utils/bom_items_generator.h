#pragma once

#include "features/calculator/models/bom_item.h"
#include "features/calculator/models/tank_module_sizes.h"

#include <vector>

namespace quorvalin {

class BomCalculatorService;

// The 34 lines of a tank's bill of materials, always in the same order: 8 wall module lines
// (full then half modules of layers 1-4), 8 steel structure lines, 15 consumables and 3
// services. Names are translated at the moment of the call.
namespace BomItemsGenerator {

std::vector<BomItem> getBomItems(const BomCalculatorService &calculator, double usdRate, double eurRate,
                                 const TankModuleSizes &sizes);
double totalCostTl(const std::vector<BomItem> &items);

} // namespace BomItemsGenerator

} // namespace quorvalin
