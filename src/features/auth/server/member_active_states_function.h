#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// "getMemberActiveStates": the company-wide access flag of members, for the users list of a
// manager or the root user, who may not read other members' global entries themselves.
//
// Request {"uids": [text]}. Only a manager or the root user of the caller's company (by the
// caller's own global entry and member record, neither switched off) is answered; anyone else
// gets "permission-denied". The answer {"states": {uid: isActive}} holds the requested uids that
// have a member record in that company, each flag from the company's global entries (missing:
// true), read in one query by "companyId".
namespace MemberActiveStatesFunction {

inline const QString kName = QStringLiteral("getMemberActiveStates");
inline const QString kUidsKey = QStringLiteral("uids");
inline const QString kStatesKey = QStringLiteral("states");

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace MemberActiveStatesFunction

} // namespace quorvalin
