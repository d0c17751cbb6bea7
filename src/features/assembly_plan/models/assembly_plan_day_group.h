#pragma once

#include "features/assembly_plan/models/assembly_plan_item.h"

#include <QString>

#include <vector>

namespace quorvalin {

// One shown day of the plan with its entries in display order.
struct AssemblyPlanDayGroup {
    QString dateKey;
    std::vector<AssemblyPlanItem> items;
    // A day-block reservation shows on this day.
    bool hasDayBlock = false;
};

} // namespace quorvalin
