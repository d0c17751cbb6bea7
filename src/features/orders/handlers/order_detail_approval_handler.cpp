/*
 * Asks the user to confirm an approval or to give a reason for a rejection, then passes the
 * decision to the order's controller. Page and controller are both watched through QPointer, since
 * either may be destroyed while the sheet is open.
 */
#include "features/orders/handlers/order_detail_approval_handler.h"

#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/widgets/order_approve_confirm_sheet.h"
#include "features/orders/widgets/order_reject_confirm_sheet.h"

#include <QPointer>
#include <QQuickItem>

namespace quorvalin::OrderDetailApprovalHandler {

namespace {

// An item that still exists but has left its window also counts as gone.
bool approvalContextShown(const QPointer<QQuickItem> &context)
{
    return context && context->window();
}

} // namespace

QCoro::Task<bool> approve(QQuickItem *context, OrderDetailController *controller, std::optional<Offer> offer)
{
    QPointer<OrderDetailController> target = controller;
    if (!target || target->isApproving())
        co_return false;
    QPointer<QQuickItem> view = context;
    auto asking = showOrderApproveConfirmSheet(context);
    const bool confirmed = co_await asking;
    if (!confirmed || !approvalContextShown(view) || !target)
        co_return false;
    auto approving = target->approveOrder(std::move(offer));
    co_await approving;
    // Reached only when the approval ends without an exception; a thrown one goes to the caller
    // instead.
    co_return true;
}

QCoro::Task<void> reject(QQuickItem *context, OrderDetailController *controller)
{
    QPointer<OrderDetailController> target = controller;
    QPointer<QQuickItem> view = context;
    auto asking = showOrderRejectConfirmSheet(context);
    const std::optional<QString> reason = co_await asking;
    // Only a missing reason stops here; an empty text is still passed on.
    if (!reason || !approvalContextShown(view) || !target)
        co_return;
    auto rejecting = target->rejectOrder(*reason);
    co_await rejecting;
}

} // namespace quorvalin::OrderDetailApprovalHandler
