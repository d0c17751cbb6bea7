#pragma once

#include "platform/cloud/cloud_map.h"
#include "platform/cloud/server/cloud_function_registry.h"

#include <QCoroTask>
#include <QString>

namespace quorvalin {

class CloudServerModule;

// The server side of account deletion: the callable function "deleteAccount".
//
// The caller is the account the backend vouches for; the request's data is ignored entirely (it
// names no scope and no uid). The scope comes from the caller's stored member record: its own
// boolean "isRoot" true deletes the whole company ("tenant"), anything else only the caller
// ("personal"). The company is the one the caller's `global_users` entry names.
// - personal: everything under the caller's member record, then the member record and the
//   global user together, then the account;
// - tenant: the other members' accounts, their global users, every document under the company
//   but the caller's member record and the company document, then those two with the caller's
//   global user together, then the caller's account.
// The caller's own records go last, so a failure part-way leaves the caller able to sign in and
// call again, and a second call finishes the work. Answers {"scope": "tenant"|"personal"}; a
// caller who is not signed in gets "unauthenticated".
namespace AccountDeletionServerFunction {

inline const QString kName = QStringLiteral("deleteAccount");
inline const QString kScopeKey = QStringLiteral("scope");
inline const QString kTenantScope = QStringLiteral("tenant");
inline const QString kPersonalScope = QStringLiteral("personal");

void registerIn(CloudServerModule &module);
QCoro::Task<CloudMap> handle(CloudFunctionCall call);

} // namespace AccountDeletionServerFunction

} // namespace quorvalin
