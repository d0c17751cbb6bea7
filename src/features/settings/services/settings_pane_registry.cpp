/*
 * Holds one optional registration per settings pane in a process-wide array indexed by the pane's
 * enum value.
 */
#include "features/settings/services/settings_pane_registry.h"

namespace quorvalin {

SettingsPaneRegistry &SettingsPaneRegistry::instance()
{
    static SettingsPaneRegistry registry;
    return registry;
}

void SettingsPaneRegistry::add(SettingsPane pane, SettingsPaneRegistration registration)
{
    m_entries[std::size_t(pane)] = std::move(registration);
}

const SettingsPaneRegistration *SettingsPaneRegistry::find(SettingsPane pane) const
{
    const std::optional<SettingsPaneRegistration> &entry = m_entries[std::size_t(pane)];
    // The pointer refers to the array's own slot, so a later add or clear changes what it points
    // to.
    return entry ? &*entry : nullptr;
}

void SettingsPaneRegistry::clear()
{
    for (std::optional<SettingsPaneRegistration> &entry : m_entries)
        entry.reset();
}

} // namespace quorvalin
