/*
 * Fills in the texts and icon for approving an order and awaits the answer of the shared order
 * action sheet; approving is left to the caller.
 */
#include "features/orders/widgets/order_approve_confirm_sheet.h"

#include "common/constants/app_icons.h"
#include "features/orders/widgets/order_action_confirm_sheet.h"

namespace quorvalin {

QCoro::Task<bool> showOrderApproveConfirmSheet(QQuickItem *context)
{
    AppPopupRoute::AppConfirmOptions options;
    options.confirmKey = QStringLiteral("order_approve_confirm");
    // Approval is asked as an ordinary action, unlike cancelling, which sets this to true.
    options.destructive = false;
    auto asking = showOrderActionConfirmSheet(AppIcons::check(), QStringLiteral("order_approve_action"), context, QStringLiteral("order_approve_title"), options);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace quorvalin
