#pragma once

#include "features/assembly_plan/models/assembly_plan_item.h"
#include "features/assembly_plan/models/assembly_reservation.h"

#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

// What the screens take from one day's entries.
namespace AssemblyPlanDaySchedule {

// The entries that are not day blocks; 0 for none.
int scheduleCount(const std::vector<AssemblyPlanItem> *items);
// (position in the day, entry) of every entry that is not a day block.
std::vector<std::pair<int, const AssemblyPlanItem *>> scheduleEntries(const std::vector<AssemblyPlanItem> &items);
std::optional<AssemblyReservation> primaryDayBlock(const std::vector<AssemblyPlanItem> &items);
// At least one entry other than day blocks, and every such entry finished; false for none.
bool isFullyDelivered(const std::vector<AssemblyPlanItem> *items);

} // namespace AssemblyPlanDaySchedule

} // namespace quorvalin
