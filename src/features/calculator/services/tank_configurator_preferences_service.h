#pragma once

#include "features/calculator/models/tank_configurator_preferences_model.h"

#include <optional>

namespace quorvalin {

class PreferenceStore;

// Keeps the last configured tank layout in the preference store under "configurator_state".
// Neither operation fails: problems go to the debug log and a load gives nothing.
class TankConfiguratorPreferencesService {
public:
    static constexpr const char *kStorageKey = "configurator_state";

    // Works on the given store; nullptr: the installation's store, looked up at each call.
    explicit TankConfiguratorPreferencesService(PreferenceStore *store = nullptr) : m_store(store) {}

    static TankConfiguratorPreferencesService &instance();

    void save(const TankConfiguratorPreferencesModel &model) const;
    // Nothing when no layout is stored, the text is empty, not JSON or not a JSON object.
    std::optional<TankConfiguratorPreferencesModel> load() const;

private:
    PreferenceStore &store() const;

    PreferenceStore *m_store;
};

} // namespace quorvalin
