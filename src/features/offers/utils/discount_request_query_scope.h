#pragma once

#include "features/auth/models/app_user.h"

#include <QString>

#include <optional>

namespace quorvalin {

// Whose discount requests a member may read: the root user and managers all of them, other
// staff their own.
namespace DiscountRequestQueryScope {

bool canReadAllRequests(const std::optional<AppUser> &user);
// The requester filter of the badge reads: none for nobody and for those who may read all,
// else the member's id.
std::optional<QString> requesterFilterUserId(const std::optional<AppUser> &user);

} // namespace DiscountRequestQueryScope

} // namespace quorvalin
