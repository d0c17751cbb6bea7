#pragma once

#include "features/assembly_plan/models/assembly_plan_month_grid_cell.h"
#include "features/reporting/models/reporting_period.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

namespace AssemblyPlanMonthGridBuilder {

// Monday of the first day's week to Sunday of the last day's week, row by row.
std::vector<AssemblyPlanMonthGridCell> buildCells(const ReportingPeriod &period);
// The row holding the key, or none when no cell has it.
std::optional<int> currentWeekRowIndex(const std::vector<AssemblyPlanMonthGridCell> &cells, const QString &todayKey);

} // namespace AssemblyPlanMonthGridBuilder

} // namespace quorvalin
