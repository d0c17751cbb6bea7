/*
 * Checks two upgrades of stored user lists. The root step finds members by the root address and
 * gives them eight flags; the manager step gives managers the full set of permissions. Each
 * returns the list with a changed mark, which must stay false when a second run finds nothing to
 * do. A combined call runs both, the root step first, so that a new root also gains what managers
 * get.
 */
#include "features/auth/root_user_email_scope.h"
#include "features/auth/utils/user_manager_permission_migration.h"
#include "features/auth/utils/user_root_migration.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Lists the names of the flags that are on, in the order the map is walked. List comparison
// depends on order, so the expected lists below must follow it.
QStringList migrationFlagsOf(const AppUser &user)
{
    const CloudMap map = user.toJson();
    QStringList on;
    for (const auto &[key, value] : map) {
        // Skips text fields such as the id and the address, and flags that are off.
        if (value.isBool() && value.toBool())
            on.append(key);
    }
    return on;
}

// The two lists differ in one entry each: isRoot here, viewFinancialRecords in the manager list.
const QStringList kRootEightFlags{"isRoot",        "isManager",     "viewAllRecords",        "createQuotes",
                                  "createOrders",  "approveOrders", "enterProductionStages", "enterAssemblyAndDelivery"};
const QStringList kManagerFlags{"isManager",    "viewAllRecords", "viewFinancialRecords",  "createQuotes",
                                "createOrders", "approveOrders",  "enterProductionStages", "enterAssemblyAndDelivery"};

} // namespace

TEST(UserRootMigrationTest, PromotesEveryMemberWithTheRootAddressWithEightFlags)
{
    // The setting and the third user differ in capitals and blanks but name the same address. Two
    // members may match, and both are promoted.
    const test::RootUserEmailScope root(" Boss@Example.com ");
    const QList<AppUser> users{AppUser("1", "Boss", "boss@example.com"), AppUser("2", "Other", "other@example.com"),
                               AppUser("3", "Twin", "  BOSS@EXAMPLE.COM")};
    const UserMigrationResult result = UserRootMigration::apply(users);

    EXPECT_TRUE(result.changed);
    // The lines below index the list, so a wrong length must end the test here.
    ASSERT_EQ(result.users.size(), 3);
    EXPECT_EQ(result.users[0].id(), "1");
    EXPECT_EQ(migrationFlagsOf(result.users[0]), kRootEightFlags); // viewFinancialRecords untouched
    EXPECT_EQ(result.users[1].toJson(), users[1].toJson());
    EXPECT_EQ(migrationFlagsOf(result.users[2]), kRootEightFlags);
}

TEST(UserRootMigrationTest, ReportsNoChangeWhenNothingComparedDiffers)
{
    // Has the eight flags but not viewFinancialRecords. The root step does not compare that one,
    // so this user counts as already promoted.
    const AppUser promoted = AppUser("1", "Boss", "boss@example.com")
                                 .copyWith({.isRoot = true,
                                            .isManager = true,
                                            .viewAllRecords = true,
                                            .createQuotes = true,
                                            .createOrders = true,
                                            .approveOrders = true,
                                            .enterProductionStages = true,
                                            .enterAssemblyAndDelivery = true});
    const struct {
        const char *name;
        // The blank rows pair a blank setting with a blank address. Once trimmed the two would be
        // equal, so without a rule for empty settings a member without an address would become
        // root.
        QString rootEmail;
        QList<AppUser> users;
        bool changed;
    } cases[] = {
        {"already promoted, financial off", "boss@example.com", {promoted}, false},
        {"empty setting promotes nobody", "", {AppUser("1", "Blank", "")}, false},
        {"blank setting promotes nobody", "   ", {AppUser("1", "Blank", " ")}, false},
        {"no list", "boss@example.com", {}, false},
        {"root missing one flag", "boss@example.com", {promoted.copyWith({.approveOrders = false})}, true},
    };
    for (const auto &c : cases) {
        const UserMigrationResult result = UserRootMigration::apply(c.users, c.rootEmail);
        EXPECT_EQ(result.changed, c.changed) << c.name;
        EXPECT_EQ(result.users.size(), c.users.size()) << c.name;
    }
}

TEST(UserRootMigrationTest, CloudReadAlsoGrantsFinancialRecordsThroughTheManagerStep)
{
    const UserMigrationResult result =
        UserRootMigration::applyWithManagerPermissions({AppUser("1", "Boss", "boss@example.com")}, "BOSS@example.com");
    EXPECT_TRUE(result.changed);
    // Nine flags in all: the root step sets isManager, and this makes the manager step add
    // viewFinancialRecords. In the opposite order the new root would miss it.
    EXPECT_EQ(migrationFlagsOf(result.users[0]), QStringList{"isRoot"} + kManagerFlags);

    // Feeding the result back in must report no change.
    const UserMigrationResult again = UserRootMigration::applyWithManagerPermissions(result.users, "BOSS@example.com");
    EXPECT_FALSE(again.changed);
}

TEST(UserManagerPermissionMigrationTest, GivesManagersEveryPermissionAndLeavesOthers)
{
    // One permission is already on, so the step has to fill in the missing ones. The member holds
    // the same permission and must come back unaltered, as it is no manager.
    const AppUser manager = AppUser("1", "M", "m@x.com").copyWith({.isManager = true, .createQuotes = true});
    const AppUser member = AppUser("2", "N", "n@x.com").copyWith({.createQuotes = true});
    const UserMigrationResult result = UserManagerPermissionMigration::apply({manager, member});
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(migrationFlagsOf(result.users[0]), kManagerFlags);
    EXPECT_EQ(result.users[1].toJson(), member.toJson());

    const UserMigrationResult again = UserManagerPermissionMigration::apply(result.users);
    EXPECT_FALSE(again.changed);
    // A list without managers gives the step nothing to change.
    EXPECT_FALSE(UserManagerPermissionMigration::apply({member}).changed);
}
