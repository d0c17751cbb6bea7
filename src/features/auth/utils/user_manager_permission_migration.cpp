/*
 * Passes each member through the edit policy's manager rule and notes whether a compared field
 * came out different. The result keeps one record per input, in the same order. UserRootMigration
 * runs this as its second step, on members it has already promoted.
 */
#include "features/auth/utils/user_manager_permission_migration.h"

#include "core/utils/user_edit_policy.h"

namespace quorvalin::UserManagerPermissionMigration {

namespace {

// The photos are not compared.
bool managerGrantChanged(const AppUser &before, const AppUser &after)
{
    // A field that withManagerPermissions alters has to be listed here, or its new value would be
    // in the list while changed stays false.
    return before.id() != after.id() || before.name() != after.name() || before.email() != after.email()
        || before.isRoot() != after.isRoot() || before.isManager() != after.isManager()
        || before.viewAllRecords() != after.viewAllRecords() || before.viewFinancialRecords() != after.viewFinancialRecords()
        || before.createQuotes() != after.createQuotes() || before.createOrders() != after.createOrders()
        || before.approveOrders() != after.approveOrders() || before.enterProductionStages() != after.enterProductionStages()
        || before.enterAssemblyAndDelivery() != after.enterAssemblyAndDelivery()
        || before.mustChangePassword() != after.mustChangePassword();
}

} // namespace

UserMigrationResult apply(const QList<AppUser> &users)
{
    UserMigrationResult result;
    result.users.reserve(users.size());
    for (const AppUser &user : users) {
        const AppUser granted = UserEditPolicy::withManagerPermissions(user);
        // Once true it stays true; later members skip the comparison but are still granted and
        // appended.
        result.changed = result.changed || managerGrantChanged(user, granted);
        result.users.append(granted);
    }
    return result;
}

} // namespace quorvalin::UserManagerPermissionMigration
