#include "features/assembly_plan/utils/assembly_plan_grouping.h"

namespace quorvalin::AssemblyPlanGrouping {

std::vector<AssemblyPlanDayGroup> buildWeekGroups(const ReportingPeriod &, const std::vector<Order> &,
                                                  const std::vector<AssemblyReservation> &)
{
    return {};
}

LocalDateTime sortTimeOf(const AssemblyPlanItem &)
{
    return {};
}

bool isFinished(const AssemblyPlanItem &)
{
    return false;
}

} // namespace quorvalin::AssemblyPlanGrouping
