#pragma once

#include "features/auth/models/app_user.h"

#include <QList>

namespace quorvalin {

// What a migration of the member list gives: whether any member differs from its input, and
// the new list in input order.
struct UserMigrationResult {
    bool changed = false;
    QList<AppUser> users;
};

} // namespace quorvalin
