#include "features/notifications/services/push_notification_service.h"

#include "features/notifications/utils/notification_platform_policy.h"

namespace quorvalin {

QCoro::Task<NotificationAuthorizationStatus> PushNotificationService::getAuthorizationStatus() const
{
    co_return NotificationAuthorizationStatus::NotDetermined;
}

QCoro::Task<bool> PushNotificationService::hasOsPermission() const
{
    auto asking = getAuthorizationStatus();
    const NotificationAuthorizationStatus status = co_await asking;
    co_return status == NotificationAuthorizationStatus::Authorized || status == NotificationAuthorizationStatus::Provisional;
}

QCoro::Task<void> PushNotificationService::deleteToken() const
{
    // Only a build with push messaging holds a messaging token; the desktop has none to delete.
    Q_ASSERT(!NotificationPlatformPolicy::isPushSupported());
    co_return;
}

} // namespace quorvalin
