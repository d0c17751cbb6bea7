#pragma once

#include "features/auth/models/app_user.h"

#include <optional>

namespace quorvalin {

// Which tabs of the main shell a member may open, and which one opens first. Nobody signed in
// opens neither list tab; without the cloud the configurator is open to anyone.
namespace AppShellAccessPolicy {

// The cloud-available flag is off.
bool isLocalOnlyMode();

// The root user, or any of isManager, createQuotes and viewAllRecords.
bool canAccessOffers(const std::optional<AppUser> &user);
// The root user, or any of isManager, createOrders, approveOrders, viewAllRecords,
// enterProductionStages and enterAssemblyAndDelivery.
bool canAccessOrders(const std::optional<AppUser> &user);
// Nobody signed in: only in local-only mode. A member: root, manager, else createQuotes.
bool canAccessConfigurator(const std::optional<AppUser> &user);
// The rule of the given tab id (AppShellTab); an unknown id opens nothing.
bool canAccessShellTab(int tabId, const std::optional<AppUser> &user);
// Configurator for nobody in local-only mode, else orders, offers, settings: the first the
// user may open.
int defaultShellTab(const std::optional<AppUser> &user);

} // namespace AppShellAccessPolicy

} // namespace quorvalin
