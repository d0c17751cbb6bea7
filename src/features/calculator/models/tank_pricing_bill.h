#pragma once

#include "features/calculator/models/bom_item.h"

#include <vector>

namespace quorvalin {

// One tank's bill of materials, computed once and shared by the cost, the price and the
// display prices of the same input.
struct TankPricingBill {
    std::vector<BomItem> items;
    // The sum of the line totals, TL without VAT.
    double totalCostTl = 0;
    // Unrounded: only the tier lookup rounds it.
    double volumeM3 = 0;
};

} // namespace quorvalin
