// STUB: owned by the workflow engineer, who replaces this file whole.
#include "features/orders/handlers/order_detail_cancel_handler.h"

#include "features/orders/controllers/order_detail_controller.h"

namespace quorvalin {

QCoro::Task<void> OrderDetailCancelHandler::cancel(QQuickItem *, OrderDetailController *) { co_return; }
QCoro::Task<void> OrderDetailCancelHandler::reactivate(QQuickItem *, OrderDetailController *) { co_return; }

} // namespace quorvalin
