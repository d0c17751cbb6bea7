/*
 * Forwards an order action's confirmation to the shared popup and awaits the answer. Strings and
 * options are taken by value, so they outlive the caller's temporaries while the sheet is open.
 */
#include "features/orders/widgets/order_action_confirm_sheet.h"

namespace quorvalin {

QCoro::Task<bool> showOrderActionConfirmSheet(QString icon, QString actionKey, QQuickItem *context, QString titleKey,
                                              AppPopupRoute::AppConfirmOptions options)
{
    auto asking = AppPopupRoute::confirmAppAction(icon, actionKey, context, titleKey, options);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace quorvalin
