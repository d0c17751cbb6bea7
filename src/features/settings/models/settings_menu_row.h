#pragma once

#include "features/settings/models/settings_pane.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// One row of the settings menu, as the page draws it.
struct SettingsMenuRow {
    enum class Kind { Page, ThemePicker, LanguagePicker };

    Kind kind = Kind::Page;
    QString labelKey;
    // The AppIcons role.
    QString icon;
    // The page's pane; set only in a multi-pane window, where a tap opens it beside the menu.
    std::optional<SettingsPane> pane;
    // The page pushed in a narrow window.
    QString pageSource;
    std::optional<QString> value;
    bool selected = false;
    // The users page opened for reading only.
    bool readOnly = false;

    bool operator==(const SettingsMenuRow &) const = default;
};

// A titled section of rows; sections without rows are left out of the menu.
struct SettingsMenuSection {
    QString labelKey;
    std::vector<SettingsMenuRow> rows;

    bool operator==(const SettingsMenuSection &) const = default;
};

} // namespace quorvalin
