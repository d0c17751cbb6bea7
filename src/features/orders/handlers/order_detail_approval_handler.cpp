// STUB: owned by the workflow engineer, who replaces this file whole.
#include "features/orders/handlers/order_detail_approval_handler.h"

#include "features/orders/controllers/order_detail_controller.h"

namespace quorvalin {

QCoro::Task<bool> OrderDetailApprovalHandler::approve(QQuickItem *, OrderDetailController *, std::optional<Offer>) { co_return false; }
QCoro::Task<void> OrderDetailApprovalHandler::reject(QQuickItem *, OrderDetailController *) { co_return; }

} // namespace quorvalin
