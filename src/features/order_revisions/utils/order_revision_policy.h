#pragma once

#include "features/auth/models/app_user.h"

#include <optional>

namespace quorvalin {

// Who may see the commercial side of an order revision.
namespace OrderRevisionPolicy {

// The root user, or any of isManager, viewAllRecords and createQuotes.
bool hasCommercialRevisionAccess(const std::optional<AppUser> &user);
// Always outside revision mode; in revision mode only a signed-in user with commercial access.
bool canViewConfiguratorPricing(bool revisionMode, const std::optional<AppUser> &user);

} // namespace OrderRevisionPolicy

} // namespace quorvalin
