/*
 * Decides who may set or clear an order's planned assembly date and when the section for it
 * appears. Setting is the base rule that the other two build on.
 */
#include "features/orders/utils/order_logistics_policy.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/orders/utils/order_workflow_roles.h"

namespace quorvalin::OrderLogisticsPolicy {

bool canSetAssemblyDate(const Order &order, const std::optional<AppUser> &user)
{
    // Without a user the answer is no, and the test must come first because the user is
    // dereferenced last.
    return user && order.status() == OrderStatus::approved && !OrderProductionStageResolver::isFullyCompleted(order) &&
           OrderWorkflowRoles::isManagerOrApprover(*user);
}

bool canClearAssemblyDate(const Order &order, const std::optional<AppUser> &user)
{
    return order.plannedAssemblyDate().has_value() && canSetAssemblyDate(order, user);
}

bool shouldShowAssemblySection(const Order &order, const std::optional<AppUser> &user)
{
    // An existing date stays visible to users who cannot change it.
    return canSetAssemblyDate(order, user) || order.plannedAssemblyDate().has_value();
}

} // namespace quorvalin::OrderLogisticsPolicy
