#include "features/offers/utils/discount_request_manager_picker_service.h"

#include "common/utils/turkish_alphabet_order.h"
#include "features/settings/utils/user_edit_policy.h"

#include <algorithm>

namespace quorvalin {

std::vector<AppUser> DiscountRequestManagerPickerService::eligibleManagers(const AppUser &requester, const std::vector<AppUser> &users)
{
    std::vector<AppUser> managers;
    std::vector<AppUser> roots;
    for (const AppUser &user : users) {
        if (user.id() == requester.id())
            continue;
        if (UserEditPolicy::isRootUser(user))
            roots.push_back(user);
        else if (user.isManager())
            managers.push_back(user);
    }
    std::vector<AppUser> chosen = managers.empty() ? roots : managers;
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const AppUser &a, const AppUser &b) { return TurkishAlphabetOrder::lessThan(a.name(), b.name()); });
    return chosen;
}

} // namespace quorvalin
