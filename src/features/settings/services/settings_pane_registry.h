#pragma once

#include "features/settings/models/parameters_sub_page.h"
#include "features/settings/models/settings_menu_context.h"
#include "features/settings/models/settings_pane.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace quorvalin {

// A notice the menu shows below its sections while the feature that registers it asks for it
// (the notification permission banner).
struct SettingsMenuBanner {
    // Its QML file; the menu sets isDark, busy, opensSettings and action on it.
    QString source;
    // Whether it is shown for the menu's signed-in user, and whether its action opens the
    // system settings.
    std::function<QCoro::Task<std::pair<bool, bool>>(const SettingsMenuContext &)> state;
    // Its action; a failure goes to the application's error handler.
    std::function<QCoro::Task<void>()> action;
};

// The page behind a settings pane, registered by the feature that builds it. The menu shows a
// pane's row only once its page is registered; the menu's own rule for the row still applies.
struct SettingsPaneRegistration {
    // The page's QML file, pushed in a narrow window and shown beside the menu otherwise.
    QString pageSource;
    // A further condition on the row (the notification preferences offered to the user); none:
    // the menu's rule alone.
    std::function<bool(const SettingsMenuContext &)> isOffered;
    // The row's value text when the feature supplies it (the enabled notification kinds); none:
    // the menu's own value, if any.
    std::function<std::optional<QString>(const SettingsMenuContext &)> value;
    // Work the row's value needs while the menu is shown (the notification preferences' watch):
    // run as the hub starts, when the signed-in user changes and when the settings tab is
    // entered; none: nothing.
    std::function<void(const SettingsMenuContext &)> ensureWatches;
    // Calls changed whenever what value reads changes, until the receiver goes; none: the value
    // follows the menu's own sources alone.
    std::function<QMetaObject::Connection(QObject *receiver, std::function<void()> changed)> followValue;
    // The pane's notice below the menu's sections; none: no notice.
    std::optional<SettingsMenuBanner> banner;
    // The parameters pane's sub-pages, shown beside its hub.
    std::function<QString(ParametersSubPage)> subPageSource;

    // A page with the menu's rule and value alone.
    static SettingsPaneRegistration page(QString source)
    {
        SettingsPaneRegistration registration;
        registration.pageSource = std::move(source);
        return registration;
    }
};

// Process-wide: features register their panes' pages once, as the library starts.
class SettingsPaneRegistry {
public:
    static SettingsPaneRegistry &instance();

    // Replaces an earlier registration of the pane.
    void add(SettingsPane pane, SettingsPaneRegistration registration);
    // Null when the pane has no page yet.
    const SettingsPaneRegistration *find(SettingsPane pane) const;
    void clear();

private:
    std::array<std::optional<SettingsPaneRegistration>, kSettingsPaneCount> m_entries;
};

} // namespace quorvalin
