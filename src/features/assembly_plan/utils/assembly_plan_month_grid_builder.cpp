#include "features/assembly_plan/utils/assembly_plan_month_grid_builder.h"

namespace quorvalin::AssemblyPlanMonthGridBuilder {

std::vector<AssemblyPlanMonthGridCell> buildCells(const ReportingPeriod &)
{
    return {};
}

std::optional<int> currentWeekRowIndex(const std::vector<AssemblyPlanMonthGridCell> &, const QString &)
{
    return std::nullopt;
}

} // namespace quorvalin::AssemblyPlanMonthGridBuilder
