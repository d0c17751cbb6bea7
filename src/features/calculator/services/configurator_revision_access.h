#pragma once

#include "features/auth/models/app_user.h"

#include <functional>
#include <optional>

namespace quorvalin {

// Whether a member may see prices while the configurator prepares an order revision. The rule
// (OrderRevisionPolicy::hasCommercialRevisionAccess) lives with the offers and orders the
// configurator serves; they register it at start-up. Until then nobody has that access.
namespace ConfiguratorRevisionAccess {

using Check = std::function<bool(const std::optional<AppUser> &)>;

void setCheck(Check check);
// Forgets the registered check (tests).
void clear();
bool hasCommercialRevisionAccess(const std::optional<AppUser> &user);

} // namespace ConfiguratorRevisionAccess

} // namespace quorvalin
