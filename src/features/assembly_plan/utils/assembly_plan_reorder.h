#pragma once

#include "features/assembly_plan/models/assembly_plan_item.h"

#include <vector>

namespace quorvalin {

namespace AssemblyPlanReorder {

// The day's entries with the entry at the target index (clamped; an entry of the same id is
// taken out first), open entries before finished ones, each part in its new order.
std::vector<AssemblyPlanItem> placeItem(const AssemblyPlanItem &item, const std::vector<AssemblyPlanItem> &dayItems, int targetIndex);
// Same length and the same id at every position.
bool sameOrder(const std::vector<AssemblyPlanItem> &a, const std::vector<AssemblyPlanItem> &b);

} // namespace AssemblyPlanReorder

} // namespace quorvalin
