/*
 * Fills in the confirm options with the keys for reactivating an order and leaves the asking to
 * the shared action confirm sheet.
 */
#include "features/orders/widgets/order_reactivate_confirm_sheet.h"

#include "common/constants/app_icons.h"
#include "features/orders/widgets/order_action_confirm_sheet.h"

namespace quorvalin {

QCoro::Task<bool> showOrderReactivateConfirmSheet(QQuickItem *context)
{
    AppPopupRoute::AppConfirmOptions options;
    options.confirmKey = QStringLiteral("order_reactivate_confirm");
    options.destructive = false;
    // QCoro tasks start at once, so the sheet is requested here and the next line only waits.
    auto asking = showOrderActionConfirmSheet(AppIcons::refresh(), QStringLiteral("order_reactivate_action"), context, QStringLiteral("order_reactivate_title"), options);
    const bool confirmed = co_await asking;
    co_return confirmed;
}

} // namespace quorvalin
