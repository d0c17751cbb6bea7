#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// Who may complete the next production stage of an order, and who may take back the last one.
namespace OrderProductionStagePolicy {

bool canCompleteNextStage(const Order &order, const std::optional<AppUser> &user);
bool canRevertLastStage(const Order &order, const std::optional<AppUser> &user);
// Root, isManager or approveOrders.
bool canManageProductionStages(const AppUser &user);

} // namespace OrderProductionStagePolicy

} // namespace quorvalin
