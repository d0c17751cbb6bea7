/*
 * Cancels or reactivates an order once the user has confirmed it in a sheet. Both functions follow
 * the same path: show the sheet, wait, check that page and controller are still there, then await
 * the controller's call, whose exceptions pass to the caller.
 */
#include "features/orders/handlers/order_detail_cancel_handler.h"

#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/widgets/order_cancel_confirm_sheet.h"
#include "features/orders/widgets/order_reactivate_confirm_sheet.h"

#include <QPointer>
#include <QQuickItem>

namespace quorvalin::OrderDetailCancelHandler {

QCoro::Task<void> cancel(QQuickItem *context, OrderDetailController *controller)
{
    QPointer<OrderDetailController> target = controller;
    QPointer<QQuickItem> view = context;
    auto asking = showOrderCancelConfirmSheet(context);
    const bool confirmed = co_await asking;
    // The raw pointers may dangle after the wait, so only the QPointer copies are used from here
    // on.
    if (!confirmed || !view || !view->window() || !target)
        co_return;
    auto cancelling = target->cancelOrder();
    co_await cancelling;
}

QCoro::Task<void> reactivate(QQuickItem *context, OrderDetailController *controller)
{
    QPointer<OrderDetailController> target = controller;
    QPointer<QQuickItem> view = context;
    auto asking = showOrderReactivateConfirmSheet(context);
    const bool confirmed = co_await asking;
    if (!confirmed || !view || !view->window() || !target)
        co_return;
    auto reactivating = target->reactivateOrder();
    co_await reactivating;
}

} // namespace quorvalin::OrderDetailCancelHandler
