#pragma once

#include "platform/cloud/security/cloud_access_rules.h"

#include <QString>

namespace quorvalin {

// Access rule of the member records companies/{companyId}/users/{uid}, asked after the company
// check has passed. Members read each other; a write is allowed only as the user store and the
// user form would make it:
// - the first member of a company being registered: the caller itself with every permission, in
//   the batch that writes the company document and binds the caller's global user entry to it;
// - a manager or the root user adding a member as UserRepositoryPolicy::guardCreate gives it
//   (never as root; the root address only by the root user);
// - a manager or the root user editing another member as UserEditPolicy::applyUpdateGuards gives
//   it (the root user's record by nobody else);
// - a member editing its own name and photos, or clearing its own temporary-password demand;
// - anyone rewriting a member exactly as the root and manager migrations of the user store's
//   read give it from the stored record (the store writes the whole list back after a read
//   that promoted somebody);
// - an account bound to the company but without a record of its own seeding the company's
//   missing members, none of them itself, with isRoot only on the root address.
// - a member of the older single company copying the members of the older layout unchanged.
// Keys outside the member record's own keep their stored values. Nobody deletes a member.
namespace MemberRecordRules {

CloudAccessRules::Rule rule(const QString &rootUserEmail);

} // namespace MemberRecordRules

} // namespace quorvalin
