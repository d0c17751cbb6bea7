/*
 * Combines the root user with permission flags into two nested roles: whoever passes isManager
 * also passes isManagerOrApprover.
 */
#include "features/orders/utils/order_workflow_roles.h"

#include "core/utils/user_edit_policy.h"

namespace quorvalin::OrderWorkflowRoles {

bool isManager(const AppUser &user)
{
    return UserEditPolicy::isRootUser(user) || user.isManager();
}

bool isManagerOrApprover(const AppUser &user)
{
    return isManager(user) || user.approveOrders();
}

} // namespace quorvalin::OrderWorkflowRoles
