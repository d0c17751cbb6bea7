/*
 * Opens the hold form, waits until its popup has finished and lets OrderDetailSheets turn the
 * closing value into a hold input.
 */
#include "features/orders/widgets/order_hold_sheet.h"

#include "common/widgets/app_popup_presenter.h"
#include "features/orders/widgets/order_detail_sheets.h"

namespace quorvalin {

QCoro::Task<std::optional<OrderHoldInput>> showOrderHoldSheet(QQuickItem *context)
{
    // context is used only here, before the wait.
    AppPopupPresentation *presentation = OrderDetailSheets::presentHold(context);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return OrderDetailSheets::holdInputFrom(result);
}

} // namespace quorvalin
