/*
 * Allows customer edits only when user and offer are both present, the user can view the order and
 * is a manager; the offer's content is not examined.
 */
#include "features/orders/utils/order_contact_edit_policy.h"

#include "features/offers/utils/order_visibility.h"
#include "features/orders/utils/order_workflow_roles.h"

namespace quorvalin::OrderContactEditPolicy {

bool canEditOrderCustomerInfo(const std::optional<Offer> &offer, const Order &order, const std::optional<AppUser> &user)
{
    return user && offer && OrderVisibility::canViewOrder(order, *user) && OrderWorkflowRoles::isManager(*user);
}

} // namespace quorvalin::OrderContactEditPolicy
