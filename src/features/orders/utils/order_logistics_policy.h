#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// Who may plan an order's assembly date, and when the detail shows the assembly section.
namespace OrderLogisticsPolicy {

// A manager or approver, the order approved and not fully completed.
bool canSetAssemblyDate(const Order &order, const std::optional<AppUser> &user);
// A planned date exists, and canSetAssemblyDate.
bool canClearAssemblyDate(const Order &order, const std::optional<AppUser> &user);
// canSetAssemblyDate, or a planned date exists.
bool shouldShowAssemblySection(const Order &order, const std::optional<AppUser> &user);

} // namespace OrderLogisticsPolicy

} // namespace quorvalin
