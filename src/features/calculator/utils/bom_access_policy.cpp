/*
 * Tests run from the cheapest refusal to the general permission: no user, then root or manager,
 * then AppPermissionPolicy for the rest.
 */
#include "features/calculator/utils/bom_access_policy.h"

#include "common/utils/app_permission_policy.h"
#include "core/utils/user_edit_policy.h"

namespace quorvalin {

bool BomAccessPolicy::canViewBomCost(const std::optional<AppUser> &user)
{
    if (!user)
        return false;
    if (UserEditPolicy::isRootUser(*user) || user->isManager())
        return true;
    return AppPermissionPolicy::can(*user);
}

} // namespace quorvalin
