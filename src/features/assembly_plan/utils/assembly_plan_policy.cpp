/*
 * Decides who may change the plan or open an order from it, by combining the user's role, the
 * reservation's state and order visibility. A missing user is refused first, before the role and
 * visibility checks dereference it.
 */
#include "features/assembly_plan/utils/assembly_plan_policy.h"

#include "features/offers/utils/order_visibility.h"
#include "features/orders/utils/order_workflow_roles.h"

namespace quorvalin::AssemblyPlanPolicy {

bool canWriteReservations(const std::optional<AppUser> &user)
{
    // The workflow roles count the root user as a manager.
    return user && OrderWorkflowRoles::isManagerOrApprover(*user);
}

bool canMarkReservationDelivered(const AssemblyReservation &reservation, const std::optional<AppUser> &user)
{
    return canWriteReservations(user) && reservation.isPlaceholder();
}

bool canOpenOrderDetail(const Order &order, const std::optional<AppUser> &user)
{
    return user && OrderVisibility::canViewOrder(order, *user);
}

} // namespace quorvalin::AssemblyPlanPolicy
