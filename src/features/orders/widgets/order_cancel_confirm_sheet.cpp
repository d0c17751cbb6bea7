/*
 * Fills in the texts and icon for cancelling an order and awaits the answer of the shared order
 * action sheet; the cancelling itself is left to the caller.
 */
#include "features/orders/widgets/order_cancel_confirm_sheet.h"

#include "common/constants/app_icons.h"
#include "features/orders/widgets/order_action_confirm_sheet.h"

namespace quorvalin {

QCoro::Task<bool> showOrderCancelConfirmSheet(QQuickItem *context)
{
    AppPopupRoute::AppConfirmOptions options;
    options.confirmKey = QStringLiteral("order_cancel_confirm");
    // Marks the action as destructive, which the approval sheet does not.
    options.destructive = true;
    auto asking = showOrderActionConfirmSheet(AppIcons::clear(), QStringLiteral("order_cancel_action"), context, QStringLiteral("order_cancel_title"), options);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace quorvalin
