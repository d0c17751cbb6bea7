#pragma once

#include "features/auth/models/app_user.h"

#include <QStringList>

#include <optional>

namespace quorvalin {

// Who may open an announcement: root users and managers always, anyone else only when named
// among its resolved recipients.
namespace AnnouncementPolicy {

bool canViewAnnouncementForUser(const QStringList &resolvedRecipientUids, const std::optional<AppUser> &user);

} // namespace AnnouncementPolicy

} // namespace quorvalin
