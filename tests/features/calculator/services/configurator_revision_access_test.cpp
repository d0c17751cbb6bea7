/*
 * Checks the hook through which the calculator asks who may see commercial revision prices. The
 * answer is denied until OffersConfiguratorRevisionAccess::install() registers a rule, after which
 * it must match OrderRevisionPolicy. The registered rule is static state shared by the tests, so
 * each test sets it explicitly before asking.
 */
#include "features/calculator/services/configurator_revision_access.h"

#include "features/offers/services/offers_configurator_revision_access.h"
#include "features/offers/utils/order_revision_policy.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

namespace {

AppUser revisionAccessMember(AppUserChanges changes)
{
    return AppUser(QStringLiteral("u1"), QStringLiteral("Ayla"), QStringLiteral("ayla@firma.test")).copyWith(changes);
}

TEST(ConfiguratorRevisionAccessTest, UntilTheRuleIsRegisteredNobodySeesRevisionPrices)
{
    // Clearing first makes the result independent of a rule an earlier test may have registered;
    // even a manager is then refused.
    ConfiguratorRevisionAccess::clear();
    EXPECT_FALSE(ConfiguratorRevisionAccess::hasCommercialRevisionAccess(revisionAccessMember({.isManager = true})));
    EXPECT_FALSE(ConfiguratorRevisionAccess::hasCommercialRevisionAccess(std::nullopt));
}

TEST(ConfiguratorRevisionAccessTest, StartUpRegistersTheOrderRevisionRule)
{
    OffersConfiguratorRevisionAccess::install();
    struct Case {
        const char *name;
        std::optional<AppUser> user;
        bool access;
    };
    const Case cases[] = {
        {"signed out", std::nullopt, false},
        {"plain member", revisionAccessMember({}), false},
        {"order creator only", revisionAccessMember({.createOrders = true}), false},
        {"manager", revisionAccessMember({.isManager = true}), true},
        {"sees all records", revisionAccessMember({.viewAllRecords = true}), true},
        {"creates quotes", revisionAccessMember({.createQuotes = true}), true},
    };
    // The fixed expectation guards the rule itself, and the comparison with the policy guards the
    // wiring; either one alone would miss a change in the other.
    for (const Case &c : cases) {
        EXPECT_EQ(ConfiguratorRevisionAccess::hasCommercialRevisionAccess(c.user), c.access) << c.name;
        EXPECT_EQ(ConfiguratorRevisionAccess::hasCommercialRevisionAccess(c.user), OrderRevisionPolicy::hasCommercialRevisionAccess(c.user))
            << c.name;
    }
    // Unregisters the rule so that it does not leak into tests that run later.
    ConfiguratorRevisionAccess::clear();
}

} // namespace
