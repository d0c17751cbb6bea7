#pragma once

namespace quorvalin {

// The pages that can open beside the settings menu in a multi-pane window.
enum class SettingsPane {
    Parameters,
    RawMaterials,
    Services,
    CompanyProfile,
    ArchiveEmail,
    Notifications,
    Profile,
    Users,
    Announcements,
    Accessibility,
    About,
};

inline constexpr int kSettingsPaneCount = int(SettingsPane::About) + 1;

} // namespace quorvalin
