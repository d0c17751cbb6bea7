#pragma once

namespace quorvalin {

class SettingsPaneRegistry;

// The announcements page as the settings hub's announcements pane (the menu's own rule decides
// who sees the row).
namespace AnnouncementsPanePage {

void registerIn(SettingsPaneRegistry &registry);

} // namespace AnnouncementsPanePage

} // namespace quorvalin
