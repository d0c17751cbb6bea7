#pragma once

#include "features/auth/models/app_user.h"

namespace quorvalin {

// Who sees which orders.
namespace OrderVisibility {

// The see-all test of orders, which offers share: the root user, or any of isManager,
// viewAllRecords, approveOrders, enterProductionStages and enterAssemblyAndDelivery.
bool canViewAllOrders(const AppUser &user);
// The root user, isManager or createOrders.
bool canCreateOrder(const AppUser &user);

} // namespace OrderVisibility

} // namespace quorvalin
