/*
 * Runs one table of members through the shell's access rules and compares three answers that have
 * to agree: which tabs are open, which navigation entries are listed and which tab the shell
 * starts on. Each row first puts the process-wide cloud state into the mode it names, because a
 * missing member is treated differently with the cloud on or off. The tests after the table need
 * no member: they check the labels and glyphs of the destinations and the search for a tab's
 * position in a list of entries.
 */
#include "features/shell/utils/app_shell_access_policy.h"

#include "core/firebase/firebase_bootstrap.h"
#include "features/auth/root_user_email_scope.h"
#include "features/reporting/utils/reporting_access_policy.h"
#include "features/shell/models/app_shell_tab.h"
#include "features/shell/utils/app_shell_nav_destinations.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

#include <QList>

#include <cctype>

#include <optional>
#include <string>
#include <vector>

namespace quorvalin {
namespace {

// Completes with true without waiting for anything, so the bootstrap leaves local-only mode
// without a real cloud behind it.
QCoro::Task<bool> accessPolicyCloudStarts()
{
    co_return true;
}

// Who the shell lets where. Tab order in the expectations: offers, orders, configurator,
// reporting, settings.
struct ShellAccessCase {
    // Becomes part of the test name once other characters are replaced by underscores, so two rows
    // must still differ after that replacement: GoogleTest rejects duplicate names.
    std::string name;
    std::optional<AppUser> user;
    bool localOnly;
    // Indexed by tab id, so a row needs five values; the test reads positions 0 to 4 without
    // checking the size.
    std::vector<bool> tabs;
    // Tab ids in the order the navigation lists them, which is not the id order: orders (1) comes
    // before offers (0). A row lists exactly the tabs that its flags above mark as open.
    QList<int> entries;
    // The first of the entries where there are any. With no entries it is still 4, although that
    // tab is closed to the user in that row.
    int defaultTab;
};

// Starts from a member without rights and applies just the named changes, so a row shows the
// effect of the flags it sets. The address differs from the root address, which keeps root rights
// out of these rows.
AppUser shellMember(const AppUserChanges &changes = {})
{
    return AppUser(QStringLiteral("m1"), QStringLiteral("Ada"), QStringLiteral("ada@firma.test")).copyWith(changes);
}

std::vector<ShellAccessCase> shellAccessCases()
{
    const AppUser rootByEmail(QStringLiteral("r1"), QStringLiteral("Root"), QStringLiteral(" Root@Firma.test "));
    return {
        {"nobody, cloud", std::nullopt, false, {false, false, false, false, false}, {}, 4},
        {"nobody, local only", std::nullopt, true, {false, false, true, false, false}, {2}, 2},
        {"no flags", shellMember(), false, {false, false, false, false, true}, {4}, 4},
        {"no flags, local only", shellMember(), true, {false, false, false, false, true}, {4}, 4},
        {"root flag", shellMember({.isRoot = true}), false, {true, true, true, true, true}, {1, 0, 2, 3, 4}, 1},
        {"root by address", rootByEmail, false, {true, true, true, true, true}, {1, 0, 2, 3, 4}, 1},
        {"root, local only", shellMember({.isRoot = true}), true, {true, true, true, true, true}, {1, 0, 2, 3, 4}, 1},
        {"isManager", shellMember({.isManager = true}), false, {true, true, true, true, true}, {1, 0, 2, 3, 4}, 1},
        {"viewAllRecords", shellMember({.viewAllRecords = true}), false, {true, true, false, true, true}, {1, 0, 3, 4}, 1},
        {"viewFinancialRecords", shellMember({.viewFinancialRecords = true}), false, {false, false, false, false, true}, {4}, 4},
        {"createQuotes", shellMember({.createQuotes = true}), false, {true, false, true, true, true}, {0, 2, 3, 4}, 0},
        {"createQuotes, local only", shellMember({.createQuotes = true}), true, {true, false, true, true, true}, {0, 2, 3, 4}, 0},
        {"createOrders", shellMember({.createOrders = true}), false, {false, true, false, true, true}, {1, 3, 4}, 1},
        {"approveOrders", shellMember({.approveOrders = true}), false, {false, true, false, true, true}, {1, 3, 4}, 1},
        {"enterProductionStages", shellMember({.enterProductionStages = true}), false, {false, true, false, true, true}, {1, 3, 4}, 1},
        {"enterAssemblyAndDelivery", shellMember({.enterAssemblyAndDelivery = true}), false, {false, true, false, true, true}, {1, 3, 4}, 1},
        {"mustChangePassword", shellMember({.mustChangePassword = true}), false, {false, false, false, false, true}, {4}, 4},
    };
}

class AppShellAccessPolicyTest : public ::testing::TestWithParam<ShellAccessCase> {
protected:
    // The bootstrap state is static and outlives a test, so it is reset before use and again in
    // TearDown. Leaving it uninitialized after the reset is what gives the local-only rows their
    // mode.
    void SetUp() override
    {
        FirebaseBootstrap::resetForTests();
        if (!GetParam().localOnly)
            test::run(FirebaseBootstrap::initialize(&accessPolicyCloudStarts));
        // Stops the row if the mode is not the one it names; otherwise the expectations would be
        // compared under the wrong rules.
        ASSERT_EQ(AppShellAccessPolicy::isLocalOnlyMode(), GetParam().localOnly);
    }
    void TearDown() override { FirebaseBootstrap::resetForTests(); }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so it spans the
    // whole test. The row that is root by address depends on it.
    test::RootUserEmailScope root{QStringLiteral("root@firma.test")};
};

TEST_P(AppShellAccessPolicyTest, TabsEntriesAndDefaultTab)
{
    const ShellAccessCase &c = GetParam();
    EXPECT_EQ(AppShellAccessPolicy::canAccessOffers(c.user), c.tabs[0]);
    EXPECT_EQ(AppShellAccessPolicy::canAccessOrders(c.user), c.tabs[1]);
    EXPECT_EQ(AppShellAccessPolicy::canAccessConfigurator(c.user), c.tabs[2]);
    EXPECT_EQ(ReportingAccessPolicy::canAccessReporting(c.user), c.tabs[3]);
    // Asks again by tab number, so the numbered lookup cannot drift from the named checks above.
    // For createOrders, tabs 1, 3 and 4 must answer true and tabs 0 and 2 false.
    for (int tab = 0; tab < 5; ++tab)
        EXPECT_EQ(AppShellAccessPolicy::canAccessShellTab(tab, c.user), c.tabs[size_t(tab)]) << "tab " << tab;
    // The ids just outside 0 to 4 are refused even for root, who may open the five real tabs.
    EXPECT_FALSE(AppShellAccessPolicy::canAccessShellTab(-1, c.user));
    EXPECT_FALSE(AppShellAccessPolicy::canAccessShellTab(5, c.user));

    // Compared as a list, so a wrong order fails as well as a missing or extra entry.
    QList<int> entryTabs;
    for (const AppShellNavEntry &entry : AppShellNavDestinations::entriesFor(c.user))
        entryTabs.append(entry.tabId());
    EXPECT_EQ(entryTabs, c.entries);
    EXPECT_EQ(AppShellAccessPolicy::defaultShellTab(c.user), c.defaultTab);
}

INSTANTIATE_TEST_SUITE_P(Members, AppShellAccessPolicyTest, ::testing::ValuesIn(shellAccessCases()),
                         [](const ::testing::TestParamInfo<ShellAccessCase> &info) {
                             std::string name;
                             // GoogleTest names may hold only letters, digits and underscores:
                             // "nobody, cloud" becomes "nobody__cloud". The cast matters because
                             // std::isalnum is undefined for negative char values.
                             for (char ch : info.param.name)
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

TEST(AppShellNavDestinationsTest, EntriesCarryTheirLabelsAndGlyphPairs)
{
    struct Expected {
        // Held by reference while the vector copies the struct, so the destination functions must
        // return objects that outlive the loop below.
        const DashboardNavDestination &destination;
        const char *labelKey;
        char32_t unselected;
        char32_t selected;
    };
    const std::vector<Expected> expected = {
        {AppShellNavDestinations::orders(), "nav_orders", 0xF10D5, 0xF10D4},
        {AppShellNavDestinations::offers(), "nav_offers", 0xF09EE, 0xF0219},
        {AppShellNavDestinations::configurator(), "nav_configurator", 0xF01A7, 0xF01A6},
        {AppShellNavDestinations::reporting(), "nav_reporting", 0xF154E, 0xF154D},
        {AppShellNavDestinations::settings(), "nav_settings", 0xF08BB, 0xF0493},
    };
    for (const Expected &e : expected) {
        EXPECT_EQ(e.destination.labelKey(), QString::fromLatin1(e.labelKey));
        // One code point above U+FFFF: a surrogate pair that decodes back to it.
        EXPECT_EQ(e.destination.unselectedIcon().size(), 2);
        // For example, 0xF10D5 is stored as the two UTF-16 units 0xDB84 and 0xDCD5, and toUcs4
        // joins them into one value again.
        EXPECT_EQ(e.destination.unselectedIcon().toUcs4(), QList<uint>{uint(e.unselected)});
        EXPECT_EQ(e.destination.selectedIcon().toUcs4(), QList<uint>{uint(e.selected)});
    }
}

TEST(AppShellNavDestinationsTest, NavIndexIsTheFirstEntryOfTheTabOrMinusOne)
{
    // Settings appears twice, at 1 and 2, so the expected 1 shows that the search stops at the
    // first match. Offers is left out to get -1 from a list that is not empty.
    const QList<AppShellNavEntry> entries = {
        AppShellNavEntry(AppShellNavDestinations::orders(), AppShellTab::kOrders),
        AppShellNavEntry(AppShellNavDestinations::settings(), AppShellTab::kSettings),
        AppShellNavEntry(AppShellNavDestinations::settings(), AppShellTab::kSettings),
    };
    EXPECT_EQ(AppShellNavDestinations::navIndexForShellTab(entries, AppShellTab::kOrders), 0);
    EXPECT_EQ(AppShellNavDestinations::navIndexForShellTab(entries, AppShellTab::kSettings), 1);
    EXPECT_EQ(AppShellNavDestinations::navIndexForShellTab(entries, AppShellTab::kOffers), -1);
    EXPECT_EQ(AppShellNavDestinations::navIndexForShellTab({}, AppShellTab::kOrders), -1);
}

} // namespace
} // namespace quorvalin
