/*
 * Lets the offers list refresh for the three discount-request kinds and waits until that has
 * ended.
 */
#include "features/notifications/services/discount_request_notification_sync.h"

#include "features/offers/controllers/offers_list_controller.h"

namespace quorvalin {

QCoro::Task<void> DiscountRequestNotificationSync::apply(NotificationPayload payload)
{
    const QString &type = payload.type();
    // By default openPayload sends every clicked payload through here, so other kinds must finish
    // without touching the offers controller.
    if (type != QLatin1String("discount_request_created") && type != QLatin1String("discount_request_completed")
        && type != QLatin1String("discount_request_rejected"))
        co_return;
    auto syncing = OffersListController::instance().syncDiscountRequestsFromNotification(payload.offerId());
    co_await syncing;
}

} // namespace quorvalin
