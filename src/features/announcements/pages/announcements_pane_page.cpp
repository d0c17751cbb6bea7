/*
 * Registers the QML page behind the announcements settings pane; its address is plain text, so
 * moving the page means changing it here.
 */
#include "features/announcements/pages/announcements_pane_page.h"

#include "features/settings/services/settings_pane_registry.h"

namespace quorvalin {

void AnnouncementsPanePage::registerIn(SettingsPaneRegistry &registry)
{
    registry.add(SettingsPane::Announcements,
                 SettingsPaneRegistration::page(
                     QStringLiteral("qrc:/qt/qml/Quorvalin/features/announcements/pages/AnnouncementsPage.qml")));
}

} // namespace quorvalin
