#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// Access rules of a member's session documents under companies/{companyId}/users/{uid}:
// - active_session/current: its own member claims, refreshes and releases it; a manager or the
//   root user of the company revokes it (marks it "__revoked__" in their own name) where
//   UserEditPolicy::canRevokeSession allows it, so never the root user's; its own member and the
//   company's managers and root user read it (the user form shows sessions). Nobody deletes it.
// - session_events/{eventId}: an append-only log. Its own member adds its sign-in events; a
//   manager or the root user adds the "admin_revoked" event of a member whose session they may
//   revoke. No event is changed or deleted. Read as the session document is.
// Members of the older single company also copy these documents unchanged from the older layout.
namespace SessionAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace SessionAccessRules

} // namespace quorvalin
