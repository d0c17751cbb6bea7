#pragma once

#include "features/notifications/models/notification_authorization_status.h"
#include "features/notifications/services/push_notification_service.h"
#include "features/notifications/services/push_token_service.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace quorvalin {

class AuthSessionHooks;

// The push path's state. On the desktop nothing sets its flags or starts its subscriptions;
// what runs is the removal of this device's token document at sign-out, revocation and account
// deletion.
class PushNotificationController {
public:
    struct Dependencies {
        Dependencies() {}
        PushNotificationService messaging;
        PushTokenService tokens;
        // Unset: AuthController's signed-in user's id ("" without one).
        std::function<QString()> currentUserId;
        // Unset: FirebaseBootstrap::isCloudAvailable.
        std::function<bool()> cloudAvailable;
        // Unset: DeviceIdentityService on the installation's preferences.
        std::function<QCoro::Task<QString>()> deviceId;
    };

    static PushNotificationController &instance();
    static void resetInstanceForTests();
    // Sign-out, revocation and account deletion remove the device's token document
    // (deletePushToken); clearing the session resets the state (resetPushNotifications).
    static void registerSessionHooks(AuthSessionHooks &hooks);

    explicit PushNotificationController(Dependencies dependencies);

    QCoro::Task<NotificationAuthorizationStatus> getAuthorizationStatus() const;
    QCoro::Task<bool> hasOsPermission() const;

    bool isInitialized() const { return m_initialized; }
    bool isListening() const { return m_listening; }

    // Clears both flags and stops both subscriptions without waiting.
    void reset();
    // Resets, then deletes the signed-in user's token document of this installation's device id
    // and the messaging token. Never fails: sign-out goes on whatever the removal does.
    QCoro::Task<void> deleteTokenIfNeeded();

private:
    Dependencies m_dependencies;
    bool m_initialized = false;
    bool m_listening = false;
    std::optional<CloudListenerRegistration> m_tokenRefreshSubscription;
    std::optional<CloudListenerRegistration> m_messageSubscription;
};

} // namespace quorvalin
