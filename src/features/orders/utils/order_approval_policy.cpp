/*
 * Decides approval of an order from its status, the user's roles and whether the user created it.
 */
#include "features/orders/utils/order_approval_policy.h"

#include "features/offers/utils/offer_owner_identity.h"
#include "features/orders/utils/order_workflow_roles.h"

namespace quorvalin::OrderApprovalPolicy {

bool isCreator(const Order &order, const AppUser &user)
{
    return OfferOwnerIdentity::matchesViewer(order.createdByUserId(), user);
}

bool canApproveOrder(const Order &order, const std::optional<AppUser> &user)
{
    if (!user || order.status() != OrderStatus::pendingApproval)
        return false;
    // Managers are accepted before the creator check, which is why they may approve their own
    // orders while other approvers may not.
    if (OrderWorkflowRoles::isManager(*user))
        return true;
    return user->approveOrders() && !isCreator(order, *user);
}

} // namespace quorvalin::OrderApprovalPolicy
