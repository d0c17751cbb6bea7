/*
 * Runs the sheet dialogues that put an order on hold or release it, and passes the user's answer
 * to the controller. Both coroutines suspend while a sheet is open, so page and controller are
 * held through QPointer, which turns null if the object is destroyed meanwhile.
 */
#include "features/orders/handlers/order_detail_hold_handler.h"

#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/widgets/order_hold_clear_confirm_sheet.h"
#include "features/orders/widgets/order_hold_sheet.h"

#include <QPointer>
#include <QQuickItem>

namespace quorvalin::OrderDetailHoldHandler {

QCoro::Task<void> setOnHold(QQuickItem *context, OrderDetailController *controller)
{
    QPointer<OrderDetailController> target = controller;
    QPointer<QQuickItem> view = context;
    auto asking = showOrderHoldSheet(context);
    const std::optional<OrderHoldInput> input = co_await asking;
    // An empty input ends here. An item taken out of its scene still exists but has no window, so
    // the pointer check alone would miss it.
    if (!input || !view || !view->window() || !target)
        co_return;
    auto holding = target->setOnHold(input->notes, input->reason);
    co_await holding;
}

QCoro::Task<void> clearOnHold(QQuickItem *context, OrderDetailController *controller)
{
    QPointer<OrderDetailController> target = controller;
    QPointer<QQuickItem> view = context;
    auto asking = showOrderHoldClearConfirmSheet(context);
    const bool confirmed = co_await asking;
    if (!confirmed || !view || !view->window() || !target)
        co_return;
    auto releasing = target->clearOnHold();
    co_await releasing;
}

} // namespace quorvalin::OrderDetailHoldHandler
