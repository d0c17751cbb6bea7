#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// Who may edit the customer of an order (through its governing offer).
namespace OrderContactEditPolicy {

// A manager who sees the order, with the governing offer loaded.
bool canEditOrderCustomerInfo(const std::optional<Offer> &offer, const Order &order, const std::optional<AppUser> &user);

} // namespace OrderContactEditPolicy

} // namespace quorvalin
