#pragma once

#include "features/settings/models/settings_menu_context.h"
#include "features/settings/models/settings_menu_row.h"
#include "features/settings/models/settings_nav_link_entry.h"
#include "features/settings/utils/settings_mosaro_nav_snapshot.h"

#include <optional>
#include <vector>

namespace quorvalin {

class SettingsPaneRegistry;

// The settings menu as pure functions of who is signed in, the window and the registered pages.
namespace SettingsPageMosaroNavBuilder {

// The sections in their order ("settings_section_price_and_production", "settings_section_company",
// "settings_section_team", "settings_section_application"), each only with rows. `selectedPane`
// marks its row; rows carry their pane only in a multi-pane window.
std::vector<SettingsMenuSection> sections(const SettingsMenuContext &context, const SettingsMosaroNavSnapshot &snapshot,
                                          const SettingsPaneRegistry &registry, bool multiPane,
                                          std::optional<SettingsPane> selectedPane);

// Whether the menu offers the pane to this user now; `Profile` while somebody is signed in.
// A selected pane is shown beside the menu only while this holds.
bool offersPane(SettingsPane pane, const SettingsMenuContext &context, const SettingsPaneRegistry &registry);

} // namespace SettingsPageMosaroNavBuilder

namespace SettingsPageNavBuilder {

// The administration pages this user may open: everything for a manager (archive e-mail for the
// root user only); otherwise the users list for reading, with the cloud and somebody signed in.
std::vector<SettingsNavLinkEntry> administrationEntries(const SettingsMenuContext &context);

} // namespace SettingsPageNavBuilder

} // namespace quorvalin
