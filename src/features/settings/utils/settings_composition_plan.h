#pragma once

#include "features/settings/models/parameters_sub_page.h"
#include "features/settings/models/settings_pane.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// One pane of the settings composition in a multi-pane window, left to right.
struct SettingsCompositionPane {
    enum class Kind { Menu, ParametersHub, ParametersSubPage, UsersList, UserEditor, Page };

    Kind kind = Kind::Menu;
    // The page of a `Page` pane.
    std::optional<SettingsPane> pane;
    std::optional<ParametersSubPage> subPage;
    // Keeps a page's state while the same page stays (the edited user's id, "add-user", ...).
    QString key;

    bool operator==(const SettingsCompositionPane &) const = default;
};

// Which panes the settings tab shows beside its menu.
struct SettingsCompositionPlan {
    struct Inputs {
        std::optional<SettingsPane> selectedPane;
        std::optional<ParametersSubPage> parametersSubPage;
        // The menu offers the selected pane to the signed-in user; otherwise the menu shows alone.
        bool selectedPaneOffered = false;
        // The users pane's member editor: adding a member, or the selected member's id.
        bool addUserEditorOpen = false;
        std::optional<QString> editorUserId;
        // The selected member is in the users list.
        bool editorUserListed = false;
        QString signedInUserId;
    };

    std::vector<SettingsCompositionPane> panes;
    // The parameters and users compositions allow three columns only beside the desktop sidebar.
    bool threeColumnsOnlyInDesktopSidebar = false;

    static SettingsCompositionPlan of(const Inputs &inputs);

    bool operator==(const SettingsCompositionPlan &) const = default;
};

} // namespace quorvalin
