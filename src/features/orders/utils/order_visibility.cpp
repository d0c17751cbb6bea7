/*
 * Decides from a user's role and permission flags who sees all orders and who may create one.
 */
#include "features/orders/utils/order_visibility.h"

#include "features/settings/utils/user_edit_policy.h"

namespace quorvalin::OrderVisibility {

bool canViewAllOrders(const AppUser &user)
{
    // Any one of these is enough; the production and assembly entry rights also open the full
    // list.
    return UserEditPolicy::isRootUser(user) || user.isManager() || user.viewAllRecords() || user.approveOrders() ||
           user.enterProductionStages() || user.enterAssemblyAndDelivery();
}

bool canCreateOrder(const AppUser &user)
{
    // Seeing all orders does not imply creating them: viewAllRecords alone fails here.
    return UserEditPolicy::isRootUser(user) || user.isManager() || user.createOrders();
}

} // namespace quorvalin::OrderVisibility
