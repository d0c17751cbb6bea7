#pragma once

#include "features/calculator/models/bom_item.h"

#include <vector>

namespace quorvalin {

// The figures above the bill-of-materials sections. A line is in use when its quantity is
// above 0.
struct BomBodyCounts {
    int inUse = 0;
    int total = 0;
    int notInUse = 0;
    // Lines of the steel section in use.
    int steelParts = 0;

    bool operator==(const BomBodyCounts &other) const = default;

    static BomBodyCounts of(const std::vector<BomItem> &items);
};

} // namespace quorvalin
