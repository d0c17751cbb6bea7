#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// The user's trimmed name; "-" for no id, an unknown user or an empty name.
QString resolveOrderActorDisplayName(const std::optional<QString> &userId, const std::vector<AppUser> &users);
QString resolveOrderCreatedByName(const Order &order, const std::vector<AppUser> &users);

} // namespace quorvalin
