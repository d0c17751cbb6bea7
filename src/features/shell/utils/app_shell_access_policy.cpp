#include "features/shell/utils/app_shell_access_policy.h"

#include "features/settings/utils/user_edit_policy.h"

namespace quorvalin::AppShellAccessPolicy {

bool canAccessOffers(const std::optional<AppUser> &user)
{
    if (!user)
        return false;
    return UserEditPolicy::isRootUser(*user) || user->isManager() || user->createQuotes() || user->viewAllRecords();
}

bool canAccessOrders(const std::optional<AppUser> &user)
{
    if (!user)
        return false;
    return UserEditPolicy::isRootUser(*user) || user->isManager() || user->createOrders() || user->approveOrders() ||
           user->viewAllRecords() || user->enterProductionStages() || user->enterAssemblyAndDelivery();
}

} // namespace quorvalin::AppShellAccessPolicy
