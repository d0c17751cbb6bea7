/*
 * Passes on the messaging layer's answers about push permission and removes this installation's
 * push token when a session ends. deleteTokenIfNeeded first drops the local state, then has the
 * stored token and the messaging token deleted, provided there is a user and the cloud is
 * available. The session hooks find the process-wide controller when they run, not when they are
 * registered.
 */
#include "features/notifications/controllers/push_notification_controller.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/hooks/auth_session_hooks.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/services/device_identity_service.h"
#include "platform/errors/attempt.h"

#include <memory>
#include <utility>

namespace quorvalin {

namespace {

std::unique_ptr<PushNotificationController> &processPushController()
{
    static std::unique_ptr<PushNotificationController> controller;
    return controller;
}

QCoro::Task<QString> installationDeviceId()
{
    DeviceIdentityService identity;
    auto reading = identity.getDeviceId();
    const QString id = co_await reading;
    co_return id;
}

// The messaging and token members are taken as given; only the three functions are filled in, so
// they can be called without a check.
PushNotificationController::Dependencies completedPushDependencies(PushNotificationController::Dependencies dependencies)
{
    if (!dependencies.currentUserId) {
        dependencies.currentUserId = [] {
            const std::optional<AppUser> user = AuthController::instance().currentUser();
            // No signed-in user becomes an empty id, which deleteTokenIfNeeded takes as nothing to
            // remove.
            return user ? user->id() : QString();
        };
    }
    if (!dependencies.cloudAvailable)
        dependencies.cloudAvailable = [] { return FirebaseBootstrap::isCloudAvailable(); };
    if (!dependencies.deviceId)
        dependencies.deviceId = &installationDeviceId;
    return dependencies;
}

// Steps 3 to 5 of the removal, whose failures the caller drops.
QCoro::Task<void> removeDeviceToken(PushNotificationController::Dependencies dependencies, QString userId)
{
    // The device id comes first because the stored token is addressed by user and device. A throw
    // in one step skips the later ones. The dependencies are held by value, so they last as long
    // as this frame.
    auto identifying = dependencies.deviceId();
    const QString deviceId = co_await identifying;
    auto removing = dependencies.tokens.deleteToken(userId, deviceId);
    co_await removing;
    auto forgetting = dependencies.messaging.deleteToken();
    co_await forgetting;
}

QCoro::Task<void> deleteInstallationToken()
{
    auto deleting = PushNotificationController::instance().deleteTokenIfNeeded();
    co_await deleting;
}

QCoro::Task<void> resetPushState()
{
    // The reset itself is synchronous; the coroutine only gives it the form the hook expects.
    PushNotificationController::instance().reset();
    co_return;
}

} // namespace

void PushNotificationController::registerSessionHooks(AuthSessionHooks &hooks)
{
    hooks.deletePushToken = &deleteInstallationToken;
    hooks.resetPushNotifications = &resetPushState;
}

PushNotificationController &PushNotificationController::instance()
{
    std::unique_ptr<PushNotificationController> &controller = processPushController();
    if (!controller)
        controller = std::make_unique<PushNotificationController>(Dependencies());
    return *controller;
}

void PushNotificationController::resetInstanceForTests()
{
    processPushController().reset();
}

PushNotificationController::PushNotificationController(Dependencies dependencies)
    : m_dependencies(completedPushDependencies(std::move(dependencies)))
{
}

QCoro::Task<NotificationAuthorizationStatus> PushNotificationController::getAuthorizationStatus() const
{
    // Not a coroutine: the messaging task is handed straight to the caller, who awaits it.
    return m_dependencies.messaging.getAuthorizationStatus();
}

QCoro::Task<bool> PushNotificationController::hasOsPermission() const
{
    return m_dependencies.messaging.hasOsPermission();
}

void PushNotificationController::reset()
{
    m_initialized = false;
    m_listening = false;
    // Each subscription is removed before its member is emptied, so ending it does not rest on a
    // destructor. A second call finds both empty and only clears the flags again.
    if (m_tokenRefreshSubscription)
        m_tokenRefreshSubscription->remove();
    if (m_messageSubscription)
        m_messageSubscription->remove();
    m_tokenRefreshSubscription.reset();
    m_messageSubscription.reset();
}

QCoro::Task<void> PushNotificationController::deleteTokenIfNeeded()
{
    // Comes before the checks, so the local state is dropped even without a user or a reachable
    // cloud.
    reset();
    // Read before anything is awaited, so the removal keeps the id even if the session is cleared
    // while it runs.
    const QString userId = m_dependencies.currentUserId();
    if (userId.isEmpty() || !m_dependencies.cloudAvailable())
        co_return;
    // A copy: the process-wide controller may be replaced (tests) while the removal runs.
    auto removing = attempt(removeDeviceToken(m_dependencies, userId));
    const Attempt<void> removed = co_await removing;
    // Dropped on purpose: sign-out, revocation and account deletion never stop on the token.
    Q_UNUSED(removed);
}

} // namespace quorvalin
