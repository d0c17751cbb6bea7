#pragma once

namespace quorvalin {

class SettingsPaneRegistry;

// The settings hub's notifications pane: the preferences page, offered to users who see a
// category, with the count of the categories switched on.
namespace NotificationPreferencesPane {

void registerIn(SettingsPaneRegistry &registry);

} // namespace NotificationPreferencesPane

} // namespace quorvalin
