#pragma once

#include "features/auth/models/user_migration_result.h"

#include <QList>

namespace quorvalin {

// Every manager holds every permission.
namespace UserManagerPermissionMigration {

UserMigrationResult apply(const QList<AppUser> &users);

} // namespace UserManagerPermissionMigration

} // namespace quorvalin
