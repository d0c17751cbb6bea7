#pragma once

#include "features/announcements/models/announcement_targeting.h"
#include "features/auth/models/app_user.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace quorvalin {

// Who a targeting reaches among a company's users. One rule for the compose form's estimate and
// for the server side's delivery, so the count a sender confirms is the count served: the form
// passes the users administration's list and access flags, the delivery the member records and
// the global users' "isActive" flags.
namespace AnnouncementRecipientEstimator {

// The active candidates, in the order of `users`. A user counts as active unless the flags are
// loaded and hold false for the user's id.
QList<AppUser> activeRecipients(const QList<AppUser> &users, const AnnouncementTargeting &targeting,
                                const QHash<QString, bool> &activeStatusByUserId, bool activeStatusesLoaded,
                                const std::optional<QString> &excludeUserId = std::nullopt);
int estimateActiveRecipients(const QList<AppUser> &users, const AnnouncementTargeting &targeting,
                             const QHash<QString, bool> &activeStatusByUserId, bool activeStatusesLoaded,
                             const std::optional<QString> &excludeUserId = std::nullopt);

// Whether the user counts as active by the flags above.
bool isActive(const AppUser &user, const QHash<QString, bool> &activeStatusByUserId, bool activeStatusesLoaded);
// Whether the user holds the flag a permission key names; an unknown key (and "isRoot") is not set.
bool holdsPermission(const AppUser &user, const QString &permissionKey);

} // namespace AnnouncementRecipientEstimator

} // namespace quorvalin
