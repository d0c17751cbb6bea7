#pragma once

#include "features/auth/models/app_user.h"
#include "features/notifications/models/notification_preferences.h"
#include "features/settings/controllers/settings_document_page_controller.h"
#include "features/settings/controllers/settings_save_flow.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <stop_token>

namespace quorvalin {

// The notification preferences page's state: the record last loaded or saved and the working
// copy the switches edit (both all-true until loaded), the user the page was opened for, and
// the page's load and save with their messages.
class NotificationPreferencesController : public SettingsDocumentPageController {
    Q_OBJECT
    QML_ELEMENT
    // The keys the shown user may see, in key order (ints of NotificationPreferenceKey).
    Q_PROPERTY(QVariantList visibleKeys READ visibleKeys NOTIFY userChanged)
    // The working copy's four flags, indexed by key.
    Q_PROPERTY(QVariantList flags READ flags NOTIFY draftStateChanged)
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY userChanged)

public:
    // What the page reaches beyond itself; an unset member is the application's own.
    struct Services {
        Services() {}
        // NotificationPreferencesService.
        std::function<QCoro::Task<NotificationPreferences>(QString userId)> load;
        std::function<QCoro::Task<void>(QString userId, NotificationPreferences preferences)> save;
        // AuthController's signed-in user.
        std::function<std::optional<AppUser>()> currentUser;
        // NotificationPreferenceVisibility::isSettingsAvailableFor.
        std::function<bool(const AppUser &)> isSettingsAvailableFor;
        // NetworkController::retry.
        std::function<void()> retryBlockedState;
    };

    struct Dependencies {
        Dependencies() {}
        // Unset: the installed services (setServicesFactory), else the application's own.
        std::optional<Services> services;
        SettingsSaveFlow::Effects effects;
    };

    // The services of every controller made without them (previews, QML tests).
    static void setServicesFactory(std::function<Services()> factory);

    explicit NotificationPreferencesController(QObject *parent = nullptr);
    explicit NotificationPreferencesController(Dependencies dependencies, QObject *parent = nullptr);
    ~NotificationPreferencesController() override;

    const NotificationPreferences &saved() const { return m_saved; }
    const NotificationPreferences &working() const { return m_working; }
    // The remembered user, else the signed-in one.
    std::optional<AppUser> shownUser() const;
    bool hasUser() const { return shownUser().has_value(); }
    QVariantList visibleKeys() const;
    QVariantList flags() const;

    bool hasChanges() const override { return m_working != m_saved; }
    bool isFormValid() const override { return true; }

    // Loads the user's record; both the saved record and the working copy become it.
    QCoro::Task<void> load(AppUser user);
    // The working copy with the key's flag replaced.
    Q_INVOKABLE void setPreferenceLocal(bool value, int key);
    void setPreferenceLocal(bool value, NotificationPreferenceKey key);
    // Writes the working copy for the user; once written it is the saved record.
    QCoro::Task<void> save(AppUser user);

    // The page's start: with a signed-in user for whom the settings are available, remembers
    // the user and loads; a failure shows its alert, leaves the pane and asks the network to
    // retry its blocked state. Without such a user the page leaves at once. Starts on the next
    // turn of the event loop: the page is still being pushed when it asks. True when loaded.
    QCoro::Task<bool> loadSettings() override;
    // Only with a remembered user, no save running and unsaved changes. Success: info snack bar
    // and leave while the page is shown; failure: the alert "notifications_save_failed", also
    // once the page has gone, and the working copy stays.
    QCoro::Task<bool> savePage() override;

    Q_INVOKABLE QString titleKeyOf(int key) const;
    Q_INVOKABLE QString descriptionKeyOf(int key) const;

Q_SIGNALS:
    void userChanged();

private:
    Services m_services;
    NotificationPreferences m_saved;
    NotificationPreferences m_working;
    std::optional<AppUser> m_user;
    // Ends the wait for the first turn when the controller goes.
    std::stop_source m_stop;
};

} // namespace quorvalin
