/*
 * Works out a day's new sequence after one entry is moved and compares two sequences by id.
 * placeItem edits a copy, so the caller still has the old sequence to pass to sameOrder.
 */
#include "features/assembly_plan/utils/assembly_plan_reorder.h"

#include "features/assembly_plan/utils/assembly_plan_grouping.h"

#include <algorithm>

namespace quorvalin::AssemblyPlanReorder {

std::vector<AssemblyPlanItem> placeItem(const AssemblyPlanItem &item, const std::vector<AssemblyPlanItem> &dayItems, int targetIndex)
{
    std::vector<AssemblyPlanItem> items = dayItems;
    std::size_t target = std::size_t(std::clamp<qsizetype>(targetIndex, 0, qsizetype(items.size())));
    const auto same = std::find_if(items.begin(), items.end(), [&](const AssemblyPlanItem &entry) { return entry.id() == item.id(); });
    if (same != items.end()) {
        const std::size_t at = std::size_t(same - items.begin());
        items.erase(same);
        // Taking out an earlier entry shifts the later ones left by one: in A B C, A moved to
        // index 2 gets target 1 and the result is B A C.
        if (at < target)
            --target;
    }
    target = std::min(target, items.size());
    items.insert(items.begin() + std::ptrdiff_t(target), item);
    // Runs after the insert, so an open entry placed behind the finished ones ends up last among
    // the open ones.
    std::stable_partition(items.begin(), items.end(), [](const AssemblyPlanItem &entry) { return !AssemblyPlanGrouping::isFinished(entry); });
    return items;
}

bool sameOrder(const std::vector<AssemblyPlanItem> &a, const std::vector<AssemblyPlanItem> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const AssemblyPlanItem &left, const AssemblyPlanItem &right) { return left.id() == right.id(); });
}

} // namespace quorvalin::AssemblyPlanReorder
