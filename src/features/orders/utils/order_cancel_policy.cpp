/*
 * Decides by status and manager role whether an order can be cancelled or reactivated. The two
 * status conditions exclude each other, so an order never qualifies for both at once.
 */
#include "features/orders/utils/order_cancel_policy.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/orders/utils/order_workflow_roles.h"

namespace quorvalin::OrderCancelPolicy {

bool canCancelOrder(const Order &order, const std::optional<AppUser> &user)
{
    return user && order.status() != OrderStatus::cancelled && !OrderProductionStageResolver::isFullyCompleted(order) &&
           OrderWorkflowRoles::isManager(*user);
}

bool canReactivateOrder(const Order &order, const std::optional<AppUser> &user)
{
    return user && order.status() == OrderStatus::cancelled && OrderWorkflowRoles::isManager(*user);
}

} // namespace quorvalin::OrderCancelPolicy
