// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/utils/order_field_patches.h"

namespace quorvalin::OrderFieldPatches {

CloudMap productionStages(const Order &) { return {}; }
CloudMap assemblyPlan(const Order &) { return {}; }

} // namespace quorvalin::OrderFieldPatches
