#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of a company's announcements and of its members' read marks:
// - companies/{c}/announcements/{id}: created only by the root user or a manager, as the compose
//   form writes it (exactly the create keys, "pending", "sentByUserId" the caller, title 1-50 and
//   body 1-500 UTF-16 units after trimming, at most 100 user ids or at most 8 known permission
//   keys); no client changes or deletes one. The root user and managers read every one; other
//   members read only "sent" or "partial" ones whose "resolvedRecipientUids" list them, and list
//   only with a query that says so ("resolvedRecipientUids" array-contains the caller and
//   "status" "sent" or "partial").
// - companies/{c}/users/{uid}/announcement_reads/{id}: the member's own only.
namespace AnnouncementAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace AnnouncementAccessRules

} // namespace quorvalin
