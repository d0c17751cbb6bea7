/*
 * Builds the list of possible assignees in one pass over the users, keeping managers and root
 * users apart, then picks one group and returns copies of its members sorted by name in Turkish
 * alphabetical order.
 */
#include "features/offers/utils/discount_request_manager_picker_service.h"

#include "common/utils/turkish_alphabet_order.h"
#include "core/utils/user_edit_policy.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace quorvalin {

std::vector<AppUser> DiscountRequestManagerPickerService::eligibleManagers(const AppUser &requester, const std::vector<AppUser> &users)
{
    std::vector<AppUser> managers;
    std::vector<AppUser> roots;
    for (const AppUser &user : users) {
        // The requester is skipped before the grouping, so a sole manager who asks gets the root
        // users instead.
        if (user.id() == requester.id())
            continue;
        if (UserEditPolicy::isRootUser(user))
            roots.push_back(user);
        else if (user.isManager())
            managers.push_back(user);
    }
    const std::vector<AppUser> &chosen = managers.empty() ? roots : managers;
    // Sorts positions, not members: GCC 12 reports moved AppUser values in stable_sort's rotate
    // as maybe uninitialised (-Werror) in some unity batches.
    std::vector<std::size_t> order(chosen.size());
    // Positions start as 0, 1, 2 and the sort rearranges only them: names C, A, B give 1, 2, 0,
    // and copying in that order gives A, B, C. Equal names keep the order of the input.
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&chosen](std::size_t a, std::size_t b) {
        return TurkishAlphabetOrder::lessThan(chosen[a].name(), chosen[b].name());
    });
    std::vector<AppUser> sorted;
    sorted.reserve(order.size());
    for (const std::size_t index : order)
        sorted.push_back(chosen[index]);
    return sorted;
}

} // namespace quorvalin
