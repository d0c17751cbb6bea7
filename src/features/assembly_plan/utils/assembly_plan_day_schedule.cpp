/*
 * Answers questions about one day's entries by walking the list once and telling day blocks from
 * the rest. The functions taking a pointer accept null as a day without entries; the others need a
 * list.
 */
#include "features/assembly_plan/utils/assembly_plan_day_schedule.h"

#include "features/assembly_plan/utils/assembly_plan_grouping.h"

#include <algorithm>

namespace quorvalin::AssemblyPlanDaySchedule {

int scheduleCount(const std::vector<AssemblyPlanItem> *items)
{
    if (!items)
        return 0;
    return int(std::count_if(items->cbegin(), items->cend(), [](const AssemblyPlanItem &item) { return !item.isDayBlock(); }));
}

// Positions count day blocks too, so an order, a block and an order give 0 and 2. The pointers
// lead into items and hold only while that vector lives unchanged.
std::vector<std::pair<int, const AssemblyPlanItem *>> scheduleEntries(const std::vector<AssemblyPlanItem> &items)
{
    std::vector<std::pair<int, const AssemblyPlanItem *>> entries;
    entries.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i].isDayBlock())
            entries.emplace_back(int(i), &items[i]);
    }
    return entries;
}

std::optional<AssemblyReservation> primaryDayBlock(const std::vector<AssemblyPlanItem> &items)
{
    const auto found = std::find_if(items.cbegin(), items.cend(), [](const AssemblyPlanItem &item) { return item.isDayBlock(); });
    if (found == items.cend())
        return std::nullopt;
    return found->reservation();
}

bool isFullyDelivered(const std::vector<AssemblyPlanItem> *items)
{
    if (!items)
        return false;
    // Keeps an empty day, or one with day blocks alone, from counting as delivered.
    bool any = false;
    for (const AssemblyPlanItem &item : *items) {
        if (item.isDayBlock())
            continue;
        if (!AssemblyPlanGrouping::isFinished(item))
            return false;
        any = true;
    }
    return any;
}

} // namespace quorvalin::AssemblyPlanDaySchedule
