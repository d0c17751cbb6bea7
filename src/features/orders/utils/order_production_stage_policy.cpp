// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/utils/order_production_stage_policy.h"

namespace quorvalin::OrderProductionStagePolicy {

bool canCompleteNextStage(const Order &, const std::optional<AppUser> &) { return false; }
bool canRevertLastStage(const Order &, const std::optional<AppUser> &) { return false; }
bool canManageProductionStages(const AppUser &) { return false; }

} // namespace quorvalin::OrderProductionStagePolicy
