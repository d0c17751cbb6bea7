// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/utils/order_production_stage_resolver.h"

namespace quorvalin::OrderProductionStageResolver {

// Answers questions about an order's production stages from the order alone, holding no state. The
// pipeline is the order's own stage snapshot, and the completed count is the size of its list of
// completed stages, narrowed to int. The other functions do not read the stages: they give an
// empty, false or absent answer, and withActiveRun hands back a copy of the order it was given.
OrderProductionPipelineRun activeRun(const Order &) { return {}; }
QStringList pipeline(const Order &order) { return order.productionStageSnapshot(); }
int completedCount(const Order &order) { return int(order.completedProductionStages().size()); }
bool isFullyCompleted(const Order &) { return false; }
bool hasRemainingStages(const Order &) { return false; }
std::optional<QString> nextStageLabel(const Order &) { return std::nullopt; }
bool isNextStageLast(const Order &) { return false; }
std::optional<OrderProductionStageEntry> lastCompletedEntry(const Order &) { return std::nullopt; }
QString labelAt(int, const Order &) { return {}; }
bool isInProduction(const Order &) { return false; }
bool matchesInProductionFilter(const Order &) { return false; }
Order withActiveRun(const Order &order, const OrderProductionPipelineRun &) { return order; }

} // namespace quorvalin::OrderProductionStageResolver
