#pragma once

#include "features/orders/models/order.h"
#include "platform/cloud/cloud_map.h"

#include <QStringList>

namespace quorvalin {

// The partial writes of an order's production and assembly-plan fields.
namespace OrderFieldPatches {

// "productionRuns", "completedProductionStages", "completedProductionStageCount",
// "productionStageSnapshot", each always present.
CloudMap productionStages(const Order &order);
// The five assembly-plan keys in order; instants as cloud timestamps, a missing value as the
// delete-field marker (the key list is never deleted).
CloudMap assemblyPlan(const Order &order);
// "assemblyPlanSortAt" alone: a new place within the day that leaves the planned days as stored.
CloudMap assemblyPlanSortAt(const Order &order);
// What applying or reverting an order revision changes: the revision in force, the production
// stages and runs, the offer's number and date, the tank configuration and the per-unit pricing;
// in the stored form, a field the order leaves out as the delete-field marker.
CloudMap revision(const Order &order);
// The keys of revision(), in its order.
const QStringList &revisionKeys();

} // namespace OrderFieldPatches

} // namespace quorvalin
