#pragma once

#include "features/settings/models/settings_pane.h"

#include <QString>

namespace quorvalin {

// A link to a settings page: its label, its destination and its icon (an AppIcons role).
struct SettingsNavLinkEntry {
    QString labelKey;
    SettingsPane destination = SettingsPane::Users;
    QString icon;
    // The users page opened for reading only.
    bool readOnly = false;

    bool operator==(const SettingsNavLinkEntry &) const = default;
};

} // namespace quorvalin
