/*
 * Checks who may see the cost of a bill, by running one table of users through the policy and
 * comparing each answer with the expected one.
 */
#include "features/calculator/utils/bom_access_policy.h"

#include "features/auth/root_user_email_scope.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

TEST(BomAccessPolicyTest, RootManagersAndFinancialReadersSeeTheCost)
{
    // Must outlive the loop below, because the row for the deployment's address depends on it.
    // That row has a leading space and capitals, so the match has to ignore both.
    const test::RootUserEmailScope rootAddress(QStringLiteral("root@firma.test"));
    const AppUser member(QStringLiteral("u"), QStringLiteral("Member"), QStringLiteral("member@firma.test"));
    const struct {
        const char *name;
        std::optional<AppUser> user;
        bool allowed;
    } cases[] = {
        {"nobody signed in", std::nullopt, false},
        {"plain member", member, false},
        {"member who may see all records but no finances", member.copyWith({.viewAllRecords = true, .createQuotes = true}), false},
        {"manager without the financial permission", member.copyWith({.isManager = true}), true},
        {"root by flag", member.copyWith({.isRoot = true}), true},
        {"root by the deployment's address", AppUser(QStringLiteral("r"), QStringLiteral("Root"), QStringLiteral(" ROOT@firma.test")), true},
        {"financial records permission", member.copyWith({.viewFinancialRecords = true}), true},
    };
    // The row's name is printed on failure, as the loop gives no other hint which user was judged
    // wrongly.
    for (const auto &c : cases)
        EXPECT_EQ(BomAccessPolicy::canViewBomCost(c.user), c.allowed) << c.name;
}
