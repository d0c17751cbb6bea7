#pragma once

#include "features/calculator/models/bom_item.h"
#include "features/calculator/utils/bom_display_section.h"

#include <map>
#include <vector>

namespace quorvalin {

// Splits a bill into its display sections. The bill always opens with 8 module lines and 8
// steel lines, so those go by position; later lines are told apart by their display name, so
// the lines must be named in the current interface language.
namespace BomDisplaySectionGrouper {

// All four sections, each with its lines in bill order; a section may be empty.
std::map<BomDisplaySection, std::vector<BomItem>> group(const std::vector<BomItem> &items);
// The same grouping as positions in the bill, for views that keep rows by position.
std::map<BomDisplaySection, std::vector<int>> groupPositions(const std::vector<BomItem> &items);

} // namespace BomDisplaySectionGrouper

} // namespace quorvalin
