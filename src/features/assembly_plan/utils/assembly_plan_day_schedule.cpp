#include "features/assembly_plan/utils/assembly_plan_day_schedule.h"

namespace quorvalin::AssemblyPlanDaySchedule {

int scheduleCount(const std::vector<AssemblyPlanItem> *)
{
    return 0;
}

std::vector<std::pair<int, const AssemblyPlanItem *>> scheduleEntries(const std::vector<AssemblyPlanItem> &)
{
    return {};
}

std::optional<AssemblyReservation> primaryDayBlock(const std::vector<AssemblyPlanItem> &)
{
    return std::nullopt;
}

bool isFullyDelivered(const std::vector<AssemblyPlanItem> *)
{
    return false;
}

} // namespace quorvalin::AssemblyPlanDaySchedule
