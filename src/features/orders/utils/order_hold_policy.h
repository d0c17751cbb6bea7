#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// Who may put an order on hold and take it off again.
namespace OrderHoldPolicy {

// A manager or approver, the order not cancelled and not fully completed.
bool canManageHold(const Order &order, const std::optional<AppUser> &user);
// Not on hold yet and approved once (it has a work-order number), and canManageHold.
bool canSetHoldOnDetail(const Order &order, const std::optional<AppUser> &user);
// On hold, and canManageHold.
bool canClearHold(const Order &order, const std::optional<AppUser> &user);

} // namespace OrderHoldPolicy

} // namespace quorvalin
