#pragma once

#include "features/auth/models/app_user.h"

#include <QCoroTask>

#include <functional>

namespace quorvalin {

class PushNotificationController;

// Whether the settings hub invites the user to allow notifications. Never on the desktop,
// where push messaging is switched off.
class NotificationPermissionPromptController {
public:
    static NotificationPermissionPromptController &instance();

    // Unset: the process-wide push controller.
    explicit NotificationPermissionPromptController(std::function<PushNotificationController &()> push = {});

    // Push supported, a visible category for the user and no permission; false on the desktop
    // before anything else is asked.
    QCoro::Task<bool> shouldShowSettingsBanner(AppUser user) const;
    // The authorisation status is anything but not determined.
    QCoro::Task<bool> shouldOpenSystemSettingsForEnableAction() const;
    // The banner's action: nothing on the desktop.
    QCoro::Task<void> requestPermissionFromBanner() const;

private:
    std::function<PushNotificationController &()> m_push;
};

} // namespace quorvalin
