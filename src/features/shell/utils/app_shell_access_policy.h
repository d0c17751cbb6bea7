#pragma once

#include "features/auth/models/app_user.h"

#include <optional>

namespace quorvalin {

// Which tabs of the main shell a member may open. Nobody signed in opens neither list tab.
namespace AppShellAccessPolicy {

// The root user, or any of isManager, createQuotes and viewAllRecords.
bool canAccessOffers(const std::optional<AppUser> &user);
// The root user, or any of isManager, createOrders, approveOrders, viewAllRecords,
// enterProductionStages and enterAssemblyAndDelivery.
bool canAccessOrders(const std::optional<AppUser> &user);

} // namespace AppShellAccessPolicy

} // namespace quorvalin
