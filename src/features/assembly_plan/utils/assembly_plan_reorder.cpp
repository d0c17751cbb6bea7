#include "features/assembly_plan/utils/assembly_plan_reorder.h"

namespace quorvalin::AssemblyPlanReorder {

std::vector<AssemblyPlanItem> placeItem(const AssemblyPlanItem &, const std::vector<AssemblyPlanItem> &dayItems, int)
{
    return dayItems;
}

bool sameOrder(const std::vector<AssemblyPlanItem> &, const std::vector<AssemblyPlanItem> &)
{
    return false;
}

} // namespace quorvalin::AssemblyPlanReorder
