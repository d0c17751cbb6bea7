#pragma once

#include "features/orders/models/order.h"
#include "platform/cloud/cloud_map.h"

namespace quorvalin {

// The partial writes of an order's production and assembly-plan fields.
namespace OrderFieldPatches {

// "productionRuns", "completedProductionStages", "completedProductionStageCount",
// "productionStageSnapshot", each always present.
CloudMap productionStages(const Order &order);
// The five assembly-plan keys in order; instants as cloud timestamps, a missing value as the
// delete-field marker (the key list is never deleted).
CloudMap assemblyPlan(const Order &order);

} // namespace OrderFieldPatches

} // namespace quorvalin
