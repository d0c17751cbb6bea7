#include "features/order_revisions/utils/order_revision_policy.h"

#include "features/settings/utils/user_edit_policy.h"

namespace quorvalin::OrderRevisionPolicy {

bool hasCommercialRevisionAccess(const std::optional<AppUser> &user)
{
    if (!user)
        return false;
    return UserEditPolicy::isRootUser(*user) || user->isManager() || user->viewAllRecords() || user->createQuotes();
}

bool canViewConfiguratorPricing(bool revisionMode, const std::optional<AppUser> &user)
{
    return !revisionMode || hasCommercialRevisionAccess(user);
}

} // namespace quorvalin::OrderRevisionPolicy
