/*
 * Decides on holds from the order's state and the user's role. Setting and clearing share
 * canManageHold and split on isOnHold, so at most one of them is allowed for an order at a time.
 */
#include "features/orders/utils/order_hold_policy.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/orders/utils/order_workflow_roles.h"

namespace quorvalin::OrderHoldPolicy {

bool canManageHold(const Order &order, const std::optional<AppUser> &user)
{
    // The user must be tested before the role check dereferences it.
    return user && order.status() != OrderStatus::cancelled && !OrderProductionStageResolver::isFullyCompleted(order) &&
           OrderWorkflowRoles::isManagerOrApprover(*user);
}

bool canSetHoldOnDetail(const Order &order, const std::optional<AppUser> &user)
{
    return !order.isOnHold() && order.workOrderNumber().has_value() && canManageHold(order, user);
}

bool canClearHold(const Order &order, const std::optional<AppUser> &user)
{
    return order.isOnHold() && canManageHold(order, user);
}

} // namespace quorvalin::OrderHoldPolicy
