/*
 * Counts lines with a quantity above zero, first over the whole list and then over the positions
 * the grouper files under Steel.
 */
#include "features/calculator/utils/bom_body_counts.h"

#include "features/calculator/utils/bom_display_section_grouper.h"

namespace quorvalin {

BomBodyCounts BomBodyCounts::of(const std::vector<BomItem> &items)
{
    BomBodyCounts counts;
    counts.total = static_cast<int>(items.size());
    for (const BomItem &item : items) {
        if (item.quantity() > 0)
            ++counts.inUse;
    }
    // Lines with a zero or negative quantity end up here.
    counts.notInUse = counts.total - counts.inUse;
    const auto sections = BomDisplaySectionGrouper::groupPositions(items);
    // Positions are indexes into this same vector.
    for (int position : sections.at(BomDisplaySection::Steel)) {
        if (items[static_cast<size_t>(position)].quantity() > 0)
            ++counts.steelParts;
    }
    return counts;
}

} // namespace quorvalin
