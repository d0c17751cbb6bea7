/*
 * Checks who may change the assembly plan and who may open an order from it. Writing depends on
 * the user alone: managers, approvers and root users may, and a root user is known by a flag or by
 * the configured address. Opening an order depends on both the user and the order. A missing user
 * is refused in both tests.
 */
#include "features/assembly_plan/utils/assembly_plan_policy.h"

#include "core/app/deployment_settings.h"
#include "support/assembly_plan_rule_samples.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Without changes this is a plain member, so each case names just the rights it adds.
AppUser policyUser(const AppUserChanges &changes = {})
{
    return AppUser(QStringLiteral("u-plan"), QStringLiteral("Selin"), QStringLiteral("selin@firma.test")).copyWith(changes);
}

TEST(AssemblyPlanPolicyTest, TheRootUserManagersAndApproversWriteThePlan)
{
    // The settings are a local object registered by pointer, so they must be unregistered before
    // the test ends. The checks in between use EXPECT, which carries on after a failure, so the
    // reset is still reached.
    DeploymentSettings settings;
    settings.rootUserEmail = QStringLiteral("  Root@Firma.Test ");
    DeploymentSettings::setInstanceForTests(&settings);
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        bool writes;
    };
    // The last case has no root flag. It passes by address alone, although the configured one
    // differs in capitals and has spaces around it.
    const Case cases[] = {
        {"nobody signed in", std::nullopt, false},
        {"a plain member", policyUser(), false},
        {"a member who sees everything and enters assemblies", policyUser({.viewAllRecords = true, .enterAssemblyAndDelivery = true}), false},
        {"a manager", policyUser({.isManager = true}), true},
        {"an approver", policyUser({.approveOrders = true}), true},
        {"the root flag", policyUser({.isRoot = true}), true},
        {"the root address", AppUser(QStringLiteral("u-root"), QStringLiteral("Root"), QStringLiteral("root@firma.test")), true},
    };
    const AssemblyReservation placeholder = test::planRulePlaceholder("r-1", "2026-03-04");
    const AssemblyReservation dayBlock = test::planRuleDayBlock("b-1", "2026-03-04");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssemblyPlanPolicy::canWriteReservations(c.user), c.writes);
        EXPECT_EQ(AssemblyPlanPolicy::canMarkReservationDelivered(placeholder, c.user), c.writes);
        // A day block cannot be delivered, whatever rights the user has.
        EXPECT_FALSE(AssemblyPlanPolicy::canMarkReservationDelivered(dayBlock, c.user));
    }
    DeploymentSettings::setInstanceForTests(nullptr);
}

TEST(AssemblyPlanPolicyTest, OrderDetailOpensForSignedInUsersWhoSeeTheOrder)
{
    Order::Fields mine = test::planRuleOrder("o-mine", {"2026-03-04"}).fields();
    mine.createdByUserId = QStringLiteral("u-plan");
    const Order own(mine);
    // shared below is a copy of this order with one change, the list of users who may see it. The
    // different answers for the two therefore come from that list.
    const Order foreign = test::planRuleOrder("o-foreign", {"2026-03-04"});
    Order::Fields shared = foreign.fields();
    shared.visibleToUserIds = {QStringLiteral("u-plan")};
    EXPECT_FALSE(AssemblyPlanPolicy::canOpenOrderDetail(own, std::nullopt));
    EXPECT_TRUE(AssemblyPlanPolicy::canOpenOrderDetail(own, policyUser()));
    EXPECT_FALSE(AssemblyPlanPolicy::canOpenOrderDetail(foreign, policyUser()));
    EXPECT_TRUE(AssemblyPlanPolicy::canOpenOrderDetail(Order(shared), policyUser()));
    EXPECT_TRUE(AssemblyPlanPolicy::canOpenOrderDetail(foreign, policyUser({.viewAllRecords = true})));
}

} // namespace
