#pragma once

#include "features/auth/models/app_user.h"

#include <optional>

namespace quorvalin {

// Who may see the bill of materials with its costs.
namespace BomAccessPolicy {

// Nobody signed in: false. The root user and managers (by their own flag, not the settings'):
// true. Everybody else needs the financial-records permission.
bool canViewBomCost(const std::optional<AppUser> &user);

} // namespace BomAccessPolicy

} // namespace quorvalin
