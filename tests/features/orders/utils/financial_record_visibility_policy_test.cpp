/*
 * Pins which user flags open financial records for viewing, for reading from the remote and for
 * writing to it, and which orders have a record to show. Both tests walk a table in which a row
 * names a user or an order and the answers expected for it. The first test also installs
 * deployment settings with a root address in a process-wide slot and has to empty that slot before
 * it ends.
 */
#include "core/app/deployment_settings.h"
#include "features/orders/utils/financial_record_visibility_policy.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Flags that the caller does not name keep the value of a newly built AppUser. The address is a
// parameter so that a case can match the root address without having the root flag.
AppUser visibilityUser(const AppUserChanges &flags, const char *email = "member@x.com")
{
    return AppUser(QStringLiteral("u1"), QStringLiteral("Member"), QString::fromLatin1(email)).copyWith(flags);
}

TEST(FinancialRecordVisibilityPolicyTest, ViewingReadingAndWritingFollowTheirOwnFlags)
{
    // The slot is handed the address of this local object, so the object must outlive every check
    // that reads it.
    DeploymentSettings deployment;
    deployment.rootUserEmail = QStringLiteral("root@example.com");
    DeploymentSettings::setInstanceForTests(&deployment);
    const struct {
        const char *name;
        std::optional<AppUser> user;
        bool view, read, write;
    } cases[] = {
        {"no user", std::nullopt, false, false, false},
        {"no flags", visibilityUser({}), false, false, false},
        {"root flag", visibilityUser({.isRoot = true}), true, true, true},
        {"root address", visibilityUser({}, "Root@Example.com"), true, true, true},
        {"manager", visibilityUser({.isManager = true}), true, true, true},
        {"viewAllRecords", visibilityUser({.viewAllRecords = true}), true, true, false},
        // The rule reads viewAllRecords, not this flag.
        {"viewFinancialRecords only", visibilityUser({.viewFinancialRecords = true}), false, false, false},
        {"approveOrders", visibilityUser({.approveOrders = true}), false, true, true},
        {"createQuotes", visibilityUser({.createQuotes = true}), false, true, true},
        {"createOrders", visibilityUser({.createOrders = true}), false, true, true},
        {"enterProductionStages", visibilityUser({.enterProductionStages = true}), false, true, false},
        {"enterAssemblyAndDelivery", visibilityUser({.enterAssemblyAndDelivery = true}), false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FinancialRecordVisibilityPolicy::canViewFinancialRecords(c.user), c.view);
        EXPECT_EQ(FinancialRecordVisibilityPolicy::canReadFinancialRecordsFromRemote(c.user), c.read);
        EXPECT_EQ(FinancialRecordVisibilityPolicy::canWriteFinancialRecordsToRemote(c.user), c.write);
        // The server side's forms agree when handed the same root address.
        EXPECT_EQ(FinancialRecordVisibilityPolicy::canViewFinancialRecords(c.user, deployment.rootUserEmail), c.view);
        EXPECT_EQ(FinancialRecordVisibilityPolicy::canReadFinancialRecordsFromRemote(c.user, deployment.rootUserEmail), c.read);
        EXPECT_EQ(FinancialRecordVisibilityPolicy::canWriteFinancialRecordsToRemote(c.user, deployment.rootUserEmail), c.write);
    }
    // Clears the pointer before the local settings go out of scope. The loop uses EXPECT checks,
    // which do not return early, so a failed case still reaches this line.
    DeploymentSettings::setInstanceForTests(nullptr);
}

TEST(FinancialRecordVisibilityPolicyTest, AnOrdersRecordIsShownOnlyOnceItIsApprovedWithANumber)
{
    const auto order = [](OrderStatus status, std::optional<std::int64_t> number) {
        Order::Fields fields;
        fields.id = QStringLiteral("o1");
        fields.status = status;
        fields.workOrderNumber = number;
        return Order(std::move(fields));
    };
    // The manager may view, so a refusal in the manager's rows comes from the order. The quoter
    // may read and write remotely but not view, and is therefore refused even for an approved
    // order with a number.
    const std::optional<AppUser> manager = visibilityUser({.isManager = true});
    const std::optional<AppUser> quoter = visibilityUser({.createQuotes = true});
    // Only the first row meets all three conditions: approved status, a work order number and a
    // user who may view. Each row after it breaks exactly one of them.
    const struct {
        const char *name;
        Order order;
        std::optional<AppUser> user;
        bool expected;
    } cases[] = {
        {"approved with number", order(OrderStatus::approved, 3000), manager, true},
        {"approved without number", order(OrderStatus::approved, std::nullopt), manager, false},
        {"pending with number", order(OrderStatus::pendingApproval, 3000), manager, false},
        {"cancelled with number", order(OrderStatus::cancelled, 3000), manager, false},
        {"approved, user who may not view", order(OrderStatus::approved, 3000), quoter, false},
        {"approved, no user", order(OrderStatus::approved, 3000), std::nullopt, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FinancialRecordVisibilityPolicy::canViewFinancialRecordForOrder(c.order, c.user), c.expected) << c.name;
}

} // namespace
