#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The server side of company resolution: what an account that belongs to no company yet must
// learn, and may not read itself under the access rules.
//
// "matchLegacyAccount": finds the caller's member record in the older single-company layout by
// the e-mail of the caller's account, only when the account's address is verified; on a match
// it binds the account to that company (its member record and its global user) and answers
// {"matched": true, "companyId", "email", "productId"}; otherwise {"matched": false}.
// "isGreenfieldProject": {"isGreenfield": whether no company exists at all}.
namespace TenantServerFunctions {

inline const QString kMatchLegacyAccount = QStringLiteral("matchLegacyAccount");
inline const QString kIsGreenfieldProject = QStringLiteral("isGreenfieldProject");
inline const QString kMatchedKey = QStringLiteral("matched");
inline const QString kIsGreenfieldKey = QStringLiteral("isGreenfield");

void registerIn(CloudServerModule &module);

} // namespace TenantServerFunctions

} // namespace quorvalin
