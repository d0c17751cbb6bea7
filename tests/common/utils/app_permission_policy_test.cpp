/*
 * Runs AppPermissionPolicy::can() over a table of users: root passes by its flag or its address,
 * anybody else by viewFinancialRecords.
 */
#include "common/utils/app_permission_policy.h"
#include "features/auth/root_user_email_scope.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(AppPermissionPolicyTest, theRootUserMaySeeFinancesWhateverItsFlagOthersByTheirFlag)
{
    // Stands before the table and lives to the end of the test, because the second row is root by
    // address alone. That row differs in case and outer spaces, so the match has to ignore both.
    const test::RootUserEmailScope rootScope(QStringLiteral("root@example.com"));
    const struct {
        const char *name;
        AppUser user;
        bool allowed;
    } cases[] = {
        {"root by flag without the finance flag", AppUser("1", "Root", "a@example.com").copyWith({.isRoot = true}), true},
        {"root by address without the finance flag", AppUser("2", "Root", " ROOT@example.com "), true},
        {"member with the finance flag", AppUser("3", "Ada", "ada@example.com").copyWith({.viewFinancialRecords = true}), true},
        {"member without it", AppUser("4", "Bo", "bo@example.com"), false},
        {"manager without it", AppUser("5", "Cy", "cy@example.com").copyWith({.isManager = true}), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppPermissionPolicy::can(c.user), c.allowed) << c.name;
}
