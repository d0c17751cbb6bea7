/*
 * Lays a reporting period out as whole Monday-to-Sunday weeks and finds the week row that holds a
 * given day. Both functions work on date keys compared as text, and the row lookup relies on the
 * cells coming seven to a week from a Monday, as buildCells lays them out.
 */
#include "features/assembly_plan/utils/assembly_plan_month_grid_builder.h"

#include "features/assembly_plan/utils/assembly_plan_date_codec.h"

#include <algorithm>

namespace quorvalin::AssemblyPlanMonthGridBuilder {

namespace {

// Monday 1 ... Sunday 7, from the key's calendar date (no time zone involved).
int weekdayOfKey(const QString &key)
{
    return AssemblyPlanDateCodec::calendarDateFromDateKey(key).date().dayOfWeek();
}

} // namespace

std::vector<AssemblyPlanMonthGridCell> buildCells(const ReportingPeriod &period)
{
    const QString firstKey = AssemblyPlanDateCodec::dateKeyFromUtc(period.start());
    // The period's end is treated as exclusive, so its key is stepped back one day to get the last
    // day inside.
    const QString lastKey = AssemblyPlanDateCodec::addDaysToDateKey(AssemblyPlanDateCodec::dateKeyFromUtc(period.end()), -1);
    // A Wednesday start (3) moves 1 - 3 = -2 days, back to Monday; a Monday moves 0.
    const QString gridStart = AssemblyPlanDateCodec::addDaysToDateKey(firstKey, 1 - weekdayOfKey(firstKey));
    const QString gridEnd = AssemblyPlanDateCodec::addDaysToDateKey(lastKey, 7 - weekdayOfKey(lastKey));
    const QStringList keys = AssemblyPlanDateCodec::dateKeysBetween(gridStart, gridEnd);
    std::vector<AssemblyPlanMonthGridCell> cells;
    cells.reserve(std::size_t(keys.size()));
    for (const QString &key : keys)
        cells.push_back({key, firstKey <= key && key <= lastKey});
    return cells;
}

std::optional<int> currentWeekRowIndex(const std::vector<AssemblyPlanMonthGridCell> &cells, const QString &todayKey)
{
    const auto found = std::find_if(cells.cbegin(), cells.cend(), [&](const AssemblyPlanMonthGridCell &cell) { return cell.dateKey == todayKey; });
    if (found == cells.cend())
        return std::nullopt;
    // Cell 9 gives 9 / 7 = 1, the second week.
    return int(found - cells.cbegin()) / 7;
}

} // namespace quorvalin::AssemblyPlanMonthGridBuilder
