#pragma once

#include "features/auth/models/app_user.h"

#include <optional>

namespace quorvalin {

// What the settings menu's rows depend on: who is signed in and what the installation can do.
struct SettingsMenuContext {
    std::optional<AppUser> user;
    // AppSettings::isManager.
    bool isManager = false;
    bool cloudAvailable = false;
    // UserEditPolicy::isRootUser of the user.
    bool isRootUser = false;

    bool signedIn() const { return user.has_value(); }
};

} // namespace quorvalin
