#pragma once

#include "features/notifications/models/notification_authorization_status.h"

#include <QCoroTask>

namespace quorvalin {

// The messaging client of the cloud app. The desktop has none: push messaging is switched off
// (NotificationPlatformPolicy::isPushSupported), so every answer is the inert one.
class PushNotificationService {
public:
    QCoro::Task<NotificationAuthorizationStatus> getAuthorizationStatus() const;
    // Authorised or provisional.
    QCoro::Task<bool> hasOsPermission() const;
    // Deletes the device's messaging token where push is supported; nothing otherwise.
    QCoro::Task<void> deleteToken() const;
};

} // namespace quorvalin
