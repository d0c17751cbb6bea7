#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// Who may cancel an order and who may bring a cancelled one back.
namespace OrderCancelPolicy {

// A manager, the order not cancelled and not fully completed (pending or approved).
bool canCancelOrder(const Order &order, const std::optional<AppUser> &user);
// A manager, the order cancelled.
bool canReactivateOrder(const Order &order, const std::optional<AppUser> &user);

} // namespace OrderCancelPolicy

} // namespace quorvalin
