#pragma once

#include "platform/cloud/security/cloud_access_rules.h"

#include <QString>

namespace quorvalin {

// Access rule of the global user index global_users/{uid}, which binds an account to its company
// and switches its access:
// - read: one's own entry only;
// - one's own entry: binding it to a company only in the batch that registers a free company
//   (with the company document and the caller's first member record) or to a company in which
//   the account already has its member record; once bound, never its "companyId" or "isActive";
// - another account's entry: only a manager or the root user of the caller's company, for an
//   account with a member record there, never taking an account of another company, and
//   switching "isActive" only where UserEditPolicy::canRevokeSession allows it (never for the
//   root user);
// - nobody deletes an entry.
namespace GlobalUserRules {

CloudAccessRules::Rule rule(const QString &rootUserEmail);

} // namespace GlobalUserRules

} // namespace quorvalin
