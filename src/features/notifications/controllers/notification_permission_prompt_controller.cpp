/*
 * Decides whether the settings page should invite the user to allow notifications, and whether an
 * enable action should lead to the system settings. Both answers come from the push controller
 * that m_push yields and are asked for anew on each call, since nothing is cached here.
 */
#include "features/notifications/controllers/notification_permission_prompt_controller.h"

#include "features/notifications/controllers/push_notification_controller.h"
#include "features/notifications/utils/notification_platform_policy.h"
#include "features/notifications/utils/notification_preference_visibility.h"

#include <utility>

namespace quorvalin {

namespace {

QCoro::Task<bool> lacksPermission(PushNotificationController &push)
{
    auto asking = push.hasOsPermission();
    const bool permitted = co_await asking;
    co_return !permitted;
}

QCoro::Task<bool> statusDetermined(PushNotificationController &push)
{
    auto asking = push.getAuthorizationStatus();
    const NotificationAuthorizationStatus status = co_await asking;
    co_return status != NotificationAuthorizationStatus::NotDetermined;
}

} // namespace

NotificationPermissionPromptController &NotificationPermissionPromptController::instance()
{
    static NotificationPermissionPromptController controller;
    return controller;
}

// An empty function is replaced here, so m_push can be called without a check. The default looks
// the push controller up at each call, so it follows a process-wide instance that was replaced in
// the meantime.
NotificationPermissionPromptController::NotificationPermissionPromptController(std::function<PushNotificationController &()> push)
    : m_push(push ? std::move(push) : [] () -> PushNotificationController & { return PushNotificationController::instance(); })
{
}

QCoro::Task<bool> NotificationPermissionPromptController::shouldShowSettingsBanner(AppUser user) const
{
    if (!NotificationPlatformPolicy::isPushSupported() || !NotificationPreferenceVisibility::hasAnyVisible(user))
        co_return false;
    auto asking = lacksPermission(m_push());
    const bool lacking = co_await asking;
    co_return lacking;
}

// Unlike the banner question, no platform or visibility check comes first, so the push controller
// is asked on each call.
QCoro::Task<bool> NotificationPermissionPromptController::shouldOpenSystemSettingsForEnableAction() const
{
    auto asking = statusDetermined(m_push());
    const bool determined = co_await asking;
    co_return determined;
}

QCoro::Task<void> NotificationPermissionPromptController::requestPermissionFromBanner() const
{
    co_return;
}

} // namespace quorvalin
