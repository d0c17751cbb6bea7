#pragma once

#include "features/auth/models/app_user.h"

#include <QString>

#include <optional>

namespace quorvalin {

// Whose a record is. Records name their creator by the cloud uid of the sign-in that made them,
// or by the member id where there was none, so a member owns records under either id.
namespace OfferOwnerIdentity {

// A non-empty creator id equal to the member's id, or to the uid of the current cloud sign-in.
// An empty creator id matches nobody, not even a member whose id is empty.
bool matchesViewer(const std::optional<QString> &creatorId, const AppUser &user);

// The id new records are owned by: the current cloud uid when there is a non-empty one, else
// the member's id; none without either.
std::optional<QString> currentOwnerId(const std::optional<AppUser> &user);

// The uid of the cloud sign-in; none without the cloud, without a signed-in account, or when
// asking fails.
std::optional<QString> currentAuthUid();

} // namespace OfferOwnerIdentity

} // namespace quorvalin
