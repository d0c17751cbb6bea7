// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/utils/order_production_stage_display.h"

namespace quorvalin::OrderProductionStageDisplay {

QString metadataLine(const OrderProductionStageEntry &, const QString &) { return {}; }

} // namespace quorvalin::OrderProductionStageDisplay
