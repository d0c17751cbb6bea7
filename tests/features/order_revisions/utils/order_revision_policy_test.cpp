/*
 * Checks in one table who counts as having commercial access to a revision, and that configurator
 * pricing follows that same answer. Each row holds one user and one expected flag, and the flag is
 * compared with both policy calls.
 */
#include "features/order_revisions/utils/order_revision_policy.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The changes are laid over a plain user, so a case names just the one permission it is about.
AppUser revisionPolicyMember(AppUserChanges changes)
{
    return AppUser(QStringLiteral("u1"), QStringLiteral("Ayla"), QStringLiteral("ayla@firma.test")).copyWith(changes);
}

} // namespace

TEST(OrderRevisionPolicyTest, CommercialAccessAndPricingPerUser)
{
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        bool commercial;
    };
    const Case cases[] = {
        {"nobody", std::nullopt, false},
        {"plain member", revisionPolicyMember({}), false},
        {"root", revisionPolicyMember({.isRoot = true}), true},
        {"manager", revisionPolicyMember({.isManager = true}), true},
        {"sees all records", revisionPolicyMember({.viewAllRecords = true}), true},
        {"creates quotes", revisionPolicyMember({.createQuotes = true}), true},
        {"assembly and delivery only", revisionPolicyMember({.enterAssemblyAndDelivery = true}), false},
        {"approves orders only", revisionPolicyMember({.approveOrders = true}), false},
        {"financial records only", revisionPolicyMember({.viewFinancialRecords = true}), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(OrderRevisionPolicy::hasCommercialRevisionAccess(c.user), c.commercial) << c.name;
        EXPECT_EQ(OrderRevisionPolicy::canViewConfiguratorPricing(true, c.user), c.commercial) << c.name;
        // With false as the first argument pricing is visible to every row, even to the case
        // without a user.
        EXPECT_TRUE(OrderRevisionPolicy::canViewConfiguratorPricing(false, c.user)) << c.name;
    }
}
