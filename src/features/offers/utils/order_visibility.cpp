/*
 * Decides who sees and who creates orders. Viewing is granted either by a role or permission that
 * opens all orders or by access to the single record, and filterForViewer applies that rule to a
 * list before sorting it.
 */
#include "features/offers/utils/order_visibility.h"

#include "common/utils/order_list_sort.h"
#include "core/utils/user_edit_policy.h"
#include "features/offers/utils/record_access_policy.h"

namespace quorvalin::OrderVisibility {

bool canViewAllOrders(const AppUser &user)
{
    return UserEditPolicy::isRootUser(user) || user.isManager() || user.viewAllRecords() || user.approveOrders() ||
           user.enterProductionStages() || user.enterAssemblyAndDelivery();
}

// Seeing all orders is not enough to create one: a user with only viewAllRecords or approveOrders
// is refused here.
bool canCreateOrder(const AppUser &user)
{
    return UserEditPolicy::isRootUser(user) || user.isManager() || user.createOrders();
}

bool canViewOrder(const Order &order, const AppUser &user)
{
    return canViewAllOrders(user) || RecordAccessPolicy::hasOrderAccess(order, user);
}

std::vector<Order> filterForViewer(const std::vector<Order> &orders, const AppUser &user)
{
    // See-all users skip the check of each order, and the whole list goes straight to the sort.
    if (canViewAllOrders(user))
        return OrderListSort::sortedForDisplay(orders);
    std::vector<const Order *> visible;
    for (const Order &order : orders) {
        if (canViewOrder(order, user))
            visible.push_back(&order);
    }
    return OrderListSort::sortedForDisplay(std::move(visible));
}

} // namespace quorvalin::OrderVisibility
