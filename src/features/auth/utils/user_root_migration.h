#pragma once

#include "features/auth/models/user_migration_result.h"

#include <QList>
#include <QString>

namespace quorvalin {

// The member whose e-mail is the deployment's root address is always a root administrator.
namespace UserRootMigration {

// Members with the root address get isRoot, isManager and every permission but
// viewFinancialRecords (the root test passes financial checks anyway). An empty root address
// promotes nobody.
UserMigrationResult apply(const QList<AppUser> &users);
UserMigrationResult apply(const QList<AppUser> &users, const QString &rootUserEmail);

// The cloud store's read: the root promotion, then the manager migration, so the root member
// also holds viewFinancialRecords. Changed when either step changed something.
UserMigrationResult applyWithManagerPermissions(const QList<AppUser> &users);
UserMigrationResult applyWithManagerPermissions(const QList<AppUser> &users, const QString &rootUserEmail);

} // namespace UserRootMigration

} // namespace quorvalin
