#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// Who may approve or reject a pending order.
namespace OrderApprovalPolicy {

// Pending, and a manager (creator or not), or an approver who did not create it.
bool canApproveOrder(const Order &order, const std::optional<AppUser> &user);
// The order's creator id names the user (member id or current cloud uid).
bool isCreator(const Order &order, const AppUser &user);

} // namespace OrderApprovalPolicy

} // namespace quorvalin
