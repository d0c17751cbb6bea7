#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <vector>

namespace quorvalin {

// Who sees which orders.
namespace OrderVisibility {

// The see-all test of orders, which offers share: the root user, or any of isManager,
// viewAllRecords, approveOrders, enterProductionStages and enterAssemblyAndDelivery.
bool canViewAllOrders(const AppUser &user);
// The root user, isManager or createOrders.
bool canCreateOrder(const AppUser &user);
// canViewAllOrders, or the user created the order or is granted access to it.
bool canViewOrder(const Order &order, const AppUser &user);
// The orders the user may see, sorted for display.
std::vector<Order> filterForViewer(const std::vector<Order> &orders, const AppUser &user);

} // namespace OrderVisibility

} // namespace quorvalin
