/*
 * Fills in the confirm options with the keys for clearing a hold and leaves the asking to the
 * shared action confirm sheet.
 */
#include "features/orders/widgets/order_hold_clear_confirm_sheet.h"

#include "common/constants/app_icons.h"
#include "features/orders/widgets/order_action_confirm_sheet.h"

namespace quorvalin {

QCoro::Task<bool> showOrderHoldClearConfirmSheet(QQuickItem *context)
{
    AppPopupRoute::AppConfirmOptions options;
    options.confirmKey = QStringLiteral("order_hold_clear_confirm");
    options.destructive = false;
    // QCoro tasks start at once, so the sheet is requested here and the next line only waits.
    auto asking = showOrderActionConfirmSheet(AppIcons::check(), QStringLiteral("order_hold_clear_action"), context, QStringLiteral("order_hold_clear_title"), options);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace quorvalin
