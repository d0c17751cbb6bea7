/*
 * Table-driven check of who may open reporting, where their figures come from and which blocks
 * they see. Each row pairs a user with the expected answers, and one parameterised test puts six
 * questions about that user to the policy. The fixture sets the root address for the length of
 * each test, since one row is root through its address alone.
 */
#include "features/reporting/utils/reporting_access_policy.h"

#include "features/auth/root_user_email_scope.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace quorvalin {
namespace {

// Folds three yes/no answers of the policy into one value, so a row cannot expect two sources at
// once. None means all three must be false.
enum class ReportSource { None, Rollups, OpsOnDevice, ScopedOnDevice };

struct ReportAccessCase {
    const char *name;
    std::optional<AppUser> user;
    bool access;
    ReportSource source;
    bool money;
    bool commercialCards;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const ReportAccessCase &c, std::ostream *out)
{
    *out << c.name;
}

// With no changes this is the plain member of the "none of these" row. Its address differs from
// the fixture's root address, so only the flags passed in can raise its rights.
AppUser reportMember(const AppUserChanges &changes = {})
{
    return AppUser(QStringLiteral("m1"), QStringLiteral("Ada"), QStringLiteral("ada@firma.test")).copyWith(changes);
}

// GoogleTest builds this table while registering tests, before any fixture object exists. The root
// address is therefore not yet set by the fixture when these users are constructed.
std::vector<ReportAccessCase> reportAccessCases()
{
    const AppUser rootByEmail(QStringLiteral("r1"), QStringLiteral("Root"), QStringLiteral(" Root@Firma.test "));
    // Overlapping flags pin the precedence. Root, manager and viewAllRecords win over operations
    // flags, and those win over sales flags: createQuotes alone shows commercial cards, but with
    // approveOrders added the source becomes OpsOnDevice and the cards go. viewFinancialRecords
    // adds money only beside viewAllRecords. Designated initialisers must follow the declaration
    // order of AppUserChanges.
    return {
        // The six kinds of user.
        {"root user", reportMember({.isRoot = true}), true, ReportSource::Rollups, true, true},
        {"viewAllRecords and viewFinancialRecords", reportMember({.viewAllRecords = true, .viewFinancialRecords = true}),
         true, ReportSource::Rollups, true, true},
        {"viewAllRecords only", reportMember({.viewAllRecords = true}), true, ReportSource::Rollups, false, true},
        {"an operations flag", reportMember({.approveOrders = true}), true, ReportSource::OpsOnDevice, false, false},
        {"a sales flag only", reportMember({.createQuotes = true}), true, ReportSource::ScopedOnDevice, false, true},
        {"none of these", reportMember(), false, ReportSource::None, false, false},
        // Variants within those kinds.
        {"nobody signed in", std::nullopt, false, ReportSource::None, false, false},
        {"root by address", rootByEmail, true, ReportSource::Rollups, true, true},
        {"manager without viewAllRecords", reportMember({.isManager = true}), true, ReportSource::Rollups, true, true},
        {"manager with operations and sales flags", reportMember({.isManager = true, .createQuotes = true, .approveOrders = true}),
         true, ReportSource::Rollups, true, true},
        {"viewAllRecords with an operations flag", reportMember({.viewAllRecords = true, .enterProductionStages = true}), true,
         ReportSource::Rollups, false, true},
        {"approveOrders and createQuotes", reportMember({.createQuotes = true, .approveOrders = true}), true,
         ReportSource::OpsOnDevice, false, false},
        {"enterProductionStages", reportMember({.enterProductionStages = true}), true, ReportSource::OpsOnDevice, false, false},
        {"enterAssemblyAndDelivery with createOrders", reportMember({.createOrders = true, .enterAssemblyAndDelivery = true}),
         true, ReportSource::OpsOnDevice, false, false},
        {"createOrders only", reportMember({.createOrders = true}), true, ReportSource::ScopedOnDevice, false, true},
        {"financial records with operations", reportMember({.viewFinancialRecords = true, .approveOrders = true}), true,
         ReportSource::OpsOnDevice, false, false},
        {"viewFinancialRecords alone", reportMember({.viewFinancialRecords = true}), false, ReportSource::None, false, false},
    };
}

class ReportingAccessPolicyTest : public testing::TestWithParam<ReportAccessCase> {
protected:
    test::RootUserEmailScope root{QStringLiteral("root@firma.test")};
};

TEST_P(ReportingAccessPolicyTest, AccessSourceAndBlocks)
{
    const ReportAccessCase &c = GetParam();
    EXPECT_EQ(ReportingAccessPolicy::canAccessReporting(c.user), c.access);
    // Exactly the expected source holds, and none for a user without access.
    EXPECT_EQ(ReportingAccessPolicy::usesCompanyRollups(c.user), c.source == ReportSource::Rollups);
    EXPECT_EQ(ReportingAccessPolicy::usesOpsClientAggregation(c.user), c.source == ReportSource::OpsOnDevice);
    EXPECT_EQ(ReportingAccessPolicy::usesScopedAggregation(c.user), c.source == ReportSource::ScopedOnDevice);
    EXPECT_EQ(ReportingAccessPolicy::canViewProfitability(c.user), c.money);
    EXPECT_EQ(ReportingAccessPolicy::canViewCommercialCards(c.user), c.commercialCards);
}

INSTANTIATE_TEST_SUITE_P(Users, ReportingAccessPolicyTest, testing::ValuesIn(reportAccessCases()));

} // namespace
} // namespace quorvalin
