/*
 * Combines the root-user rule with the user's own flag; either one is enough.
 */
#include "common/utils/app_permission_policy.h"

#include "core/utils/user_edit_policy.h"

namespace quorvalin::AppPermissionPolicy {

bool can(const AppUser &user)
{
    return UserEditPolicy::isRootUser(user) || user.viewFinancialRecords();
}

} // namespace quorvalin::AppPermissionPolicy
