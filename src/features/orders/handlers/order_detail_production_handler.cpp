// STUB: owned by the workflow engineer, who replaces this file whole.
#include "features/orders/handlers/order_detail_production_handler.h"

#include "features/orders/controllers/order_detail_controller.h"

namespace quorvalin {

QCoro::Task<void> OrderDetailProductionHandler::completeNextStage(QQuickItem *, OrderDetailController *) { co_return; }
QCoro::Task<void> OrderDetailProductionHandler::revertLastStage(QQuickItem *, OrderDetailController *) { co_return; }

} // namespace quorvalin
