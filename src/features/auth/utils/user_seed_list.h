#pragma once

#include "features/auth/models/app_user.h"

#include <QString>

#include <vector>

namespace quorvalin {

// The members a store starts with before anybody was added: the root administrator ("1") and
// two sample members ("2", "3") that preview the local screens. The samples are preview data
// only and never belong in a company's cloud list.
namespace UserSeedList {

// The root record: "Root Admin" with the given address and all nine permissions. Without an
// address it is a plain member with no e-mail and no permission, so that, as with the root
// migration, an unset address makes nobody root or manager.
AppUser rootRecord(const QString &rootUserEmail);
// The three records in order, for the given root address.
std::vector<AppUser> seedUsers(const QString &rootUserEmail);
// The three records for the deployment's root address.
std::vector<AppUser> seedUsers();

// Exactly three members with the ids "1", "2" and "3" in that order: a list nobody added to,
// whatever was edited in it.
bool isUntouchedSeed(const std::vector<AppUser> &users);
// One of the two samples: its id together with its sample address.
bool isSampleMember(const AppUser &user);

} // namespace UserSeedList

} // namespace quorvalin
