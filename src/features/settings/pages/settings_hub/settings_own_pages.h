#pragma once

namespace quorvalin {

class SettingsPaneRegistry;

// The settings feature's own pages in the settings menu.
namespace SettingsOwnPages {

void registerIn(SettingsPaneRegistry &registry);

} // namespace SettingsOwnPages

} // namespace quorvalin
