/*
 * Promotes the members whose normalized address equals the root address and copies the others
 * unchanged, keeping order and count. The combined functions feed that result to the manager
 * migration and merge both change flags. The overloads without an address read it from the
 * deployment settings at each call.
 */
#include "features/auth/utils/user_root_migration.h"

#include "core/app/deployment_settings.h"
#include "core/utils/app_user_lookup.h"
#include "features/auth/utils/user_manager_permission_migration.h"

namespace quorvalin::UserRootMigration {

namespace {

// The fields a promotion can change; viewFinancialRecords and the photos are not compared.
bool rootPromotionChanged(const AppUser &before, const AppUser &after)
{
    // Compares the record before and after promotion, so a root member who already holds these
    // values reports no change.
    return before.id() != after.id() || before.name() != after.name() || before.email() != after.email()
        || before.isRoot() != after.isRoot() || before.isManager() != after.isManager()
        || before.viewAllRecords() != after.viewAllRecords() || before.createQuotes() != after.createQuotes()
        || before.createOrders() != after.createOrders() || before.approveOrders() != after.approveOrders()
        || before.enterProductionStages() != after.enterProductionStages()
        || before.enterAssemblyAndDelivery() != after.enterAssemblyAndDelivery()
        || before.mustChangePassword() != after.mustChangePassword();
}

} // namespace

UserMigrationResult apply(const QList<AppUser> &users, const QString &rootUserEmail)
{
    const QString root = normalizeEmail(rootUserEmail);
    UserMigrationResult result;
    result.users.reserve(users.size());
    for (const AppUser &user : users) {
        // The empty test must stay: members without an address would otherwise equal an unset root
        // address and all be promoted.
        if (root.isEmpty() || normalizeEmail(user.email()) != root) {
            result.users.append(user);
            continue;
        }
        const AppUser promoted = user.copyWith({
            .isRoot = true,
            .isManager = true,
            .viewAllRecords = true,
            .createQuotes = true,
            .createOrders = true,
            .approveOrders = true,
            .enterProductionStages = true,
            .enterAssemblyAndDelivery = true,
        });
        result.changed = result.changed || rootPromotionChanged(user, promoted);
        result.users.append(promoted);
    }
    return result;
}

UserMigrationResult apply(const QList<AppUser> &users)
{
    return apply(users, DeploymentSettings::instance().rootUserEmail);
}

UserMigrationResult applyWithManagerPermissions(const QList<AppUser> &users, const QString &rootUserEmail)
{
    // The promotion has to run first, since it sets isManager, on which the second step depends.
    // In reverse order a root member not yet a manager would miss viewFinancialRecords.
    const UserMigrationResult promoted = apply(users, rootUserEmail);
    UserMigrationResult result = UserManagerPermissionMigration::apply(promoted.users);
    // The second step compares with the promoted list and cannot see what the first one changed,
    // so both flags are joined.
    result.changed = result.changed || promoted.changed;
    return result;
}

UserMigrationResult applyWithManagerPermissions(const QList<AppUser> &users)
{
    return applyWithManagerPermissions(users, DeploymentSettings::instance().rootUserEmail);
}

} // namespace quorvalin::UserRootMigration
