#pragma once

#include "features/auth/models/app_user.h"

namespace quorvalin {

// The permission test of the shared layer: who may see costs and financial figures.
namespace AppPermissionPolicy {

// True for the root user (flag or the deployment's root address), else the user's
// viewFinancialRecords flag.
bool can(const AppUser &user);

} // namespace AppPermissionPolicy

} // namespace quorvalin
