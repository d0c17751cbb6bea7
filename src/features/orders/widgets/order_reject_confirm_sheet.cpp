/*
 * Opens the reject form, waits until its popup has finished and passes the closing value through
 * rejectReasonFrom.
 */
#include "features/orders/widgets/order_reject_confirm_sheet.h"

#include "common/widgets/app_popup_presenter.h"
#include "features/orders/widgets/order_detail_sheets.h"

namespace quorvalin {

QCoro::Task<std::optional<QString>> showOrderRejectConfirmSheet(QQuickItem *context)
{
    // No texts are passed, so the form gets an empty map.
    AppPopupPresentation *presentation = OrderDetailSheets::presentReject(context);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return OrderDetailSheets::rejectReasonFrom(result);
}

} // namespace quorvalin
