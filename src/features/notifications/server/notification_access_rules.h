#pragma once

namespace quorvalin {

class CloudServerModule;

// The access rules of the notification documents below a member of a company:
// - users/{uid}/notification_inbox/{id}: the member reads its own; only the server side writes;
// - users/{uid}/notification_preferences/global: the member's own, the four flags as booleans
//   and "updatedAt" as a time, nothing else;
// - users/{uid}/notification_tokens/{deviceId}: the member's own only.
namespace NotificationAccessRules {

void registerIn(CloudServerModule &module);

} // namespace NotificationAccessRules

} // namespace quorvalin
