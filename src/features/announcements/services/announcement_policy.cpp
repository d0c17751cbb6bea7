/*
 * Decides from the user and the given recipient ids alone; without a user the answer is no,
 * whatever the list holds.
 */
#include "features/announcements/services/announcement_policy.h"

namespace quorvalin {

bool AnnouncementPolicy::canViewAnnouncementForUser(const QStringList &resolvedRecipientUids, const std::optional<AppUser> &user)
{
    if (!user)
        return false;
    if (user->isRoot() || user->isManager())
        return true;
    return resolvedRecipientUids.contains(user->id());
}

} // namespace quorvalin
