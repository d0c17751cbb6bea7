/*
 * Registers the notifications pane with the settings registry as a set of callbacks around a QML
 * page. The callbacks hold no state of their own: the summary controller supplies the count and
 * its change signal, and the permission prompt controller supplies the banner's state and action.
 * For the count to show, ensureWatches has to start the summary's watch, after which followValue
 * reports each change and value is read anew.
 */
#include "features/notifications/pages/notification_preferences/notification_preferences_pane.h"

#include "core/utils/detached_task.h"
#include "features/notifications/controllers/notification_permission_prompt_controller.h"
#include "features/notifications/controllers/notification_preferences_summary_controller.h"
#include "features/notifications/utils/notification_preference_visibility.h"
#include "features/settings/services/settings_pane_registry.h"
#include "features/settings/utils/settings_mosaro_nav_snapshot.h"

namespace quorvalin::NotificationPreferencesPane {

namespace {

// The permission banner's two questions, the first decided before the second is asked.
QCoro::Task<std::pair<bool, bool>> permissionBannerState(SettingsMenuContext context)
{
    // The context is a by-value parameter, so the coroutine frame keeps its own copy across the
    // suspensions below. Without a user neither question is asked.
    if (!context.user)
        co_return std::pair<bool, bool>{false, false};
    const NotificationPermissionPromptController &prompt = NotificationPermissionPromptController::instance();
    auto showing = prompt.shouldShowSettingsBanner(*context.user);
    const bool shown = co_await showing;
    // Asked even when the banner is not shown, so the second half of the pair always holds a real
    // answer from here on.
    auto opening = prompt.shouldOpenSystemSettingsForEnableAction();
    const bool opensSettings = co_await opening;
    co_return std::pair<bool, bool>{shown, opensSettings};
}

QCoro::Task<void> enableFromBanner()
{
    auto requesting = NotificationPermissionPromptController::instance().requestPermissionFromBanner();
    co_await requesting;
}

} // namespace

void registerIn(SettingsPaneRegistry &registry)
{
    SettingsPaneRegistration registration = SettingsPaneRegistration::page(
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/notifications/pages/notification_preferences/NotificationPreferencesPage.qml"));
    registration.isOffered = [](const SettingsMenuContext &context) {
        // The user is tested first because the visibility check dereferences it.
        return context.user && NotificationPreferenceVisibility::isSettingsAvailableFor(*context.user, context.cloudAvailable);
    };
    registration.value = [](const SettingsMenuContext &context) -> std::optional<QString> {
        const std::optional<NotificationPreferences> &summary = NotificationPreferencesSummaryController::instance().summary();
        // No value is shown without a user or before a summary exists; that is distinct from a
        // count of zero.
        if (!context.user || !summary)
            return std::nullopt;
        // The count depends on the user as well as the flags: a category that is switched on but
        // not visible to this user is left out.
        return SettingsMosaroNavSnapshot::countText(QStringLiteral("settings_nav_notifications_active"),
                                                    NotificationPreferenceVisibility::enabledVisibleCount(*summary, *context.user));
    };
    registration.ensureWatches = [](const SettingsMenuContext &context) {
        NotificationPreferencesSummaryController &summary = NotificationPreferencesSummaryController::instance();
        // Signed out, the watch is started with an empty id rather than skipped. The task is
        // detached because this callback cannot await it.
        DetachedTask::start(summary.startWatching(context.user ? context.user->id() : QString()));
    };
    registration.followValue = [](QObject *receiver, std::function<void()> changed) {
        // The receiver is the connection's context object, so Qt drops the connection when the
        // receiver is destroyed and the callback cannot run after that.
        return QObject::connect(&NotificationPreferencesSummaryController::instance(), &NotificationPreferencesSummaryController::summaryChanged,
                                receiver, std::move(changed));
    };
    SettingsMenuBanner banner;
    banner.source = QStringLiteral("qrc:/qt/qml/Quorvalin/features/notifications/widgets/NotificationSystemDisabledBanner.qml");
    banner.state = &permissionBannerState;
    banner.action = &enableFromBanner;
    // The banner has to be in place before the registration itself is moved into the registry.
    registration.banner = std::move(banner);
    registry.add(SettingsPane::Notifications, std::move(registration));
}

} // namespace quorvalin::NotificationPreferencesPane
