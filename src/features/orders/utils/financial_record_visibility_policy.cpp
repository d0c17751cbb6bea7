/*
 * Decides who may view financial records and who may read or write them remotely. Three role
 * checks hold the rules, and the public functions differ only in how they establish whether the
 * user is root: with or without a given root address. A missing user is refused everywhere, and
 * the per-order check builds on the general viewing rule.
 */
#include "features/orders/utils/financial_record_visibility_policy.h"

#include "core/utils/user_edit_policy.h"

namespace quorvalin {

namespace {

bool financialRecordViewer(const AppUser &user, bool isRoot)
{
    // viewFinancialRecords is deliberately not read: viewAllRecords grants the records.
    return isRoot || user.isManager() || user.viewAllRecords();
}

// Wider than viewing: whoever may view may also read, and so may users who approve, create or work
// on orders. For example, a user with only enterProductionStages reads remotely, yet
// canViewFinancialRecords stays false.
bool financialRecordReader(const AppUser &user, bool isRoot)
{
    return financialRecordViewer(user, isRoot) || user.approveOrders() || user.createQuotes() || user.createOrders() ||
           user.enterProductionStages() || user.enterAssemblyAndDelivery();
}

// Narrower than reading: viewAllRecords alone gives no right to write. Each condition here also
// appears in the reading rule, so a writer can always read; keep that when adding one.
bool financialRecordWriter(const AppUser &user, bool isRoot)
{
    return isRoot || user.isManager() || user.approveOrders() || user.createQuotes() || user.createOrders();
}

} // namespace

bool FinancialRecordVisibilityPolicy::canViewFinancialRecords(const std::optional<AppUser> &user)
{
    // The test for a user comes first because the right side dereferences it.
    return user && financialRecordViewer(*user, UserEditPolicy::isRootUser(*user));
}

bool FinancialRecordVisibilityPolicy::canViewFinancialRecords(const std::optional<AppUser> &user, const QString &rootUserEmail)
{
    return user && financialRecordViewer(*user, UserEditPolicy::isRootUser(*user, rootUserEmail));
}

bool FinancialRecordVisibilityPolicy::canViewFinancialRecordForOrder(const Order &order, const std::optional<AppUser> &user)
{
    // Approval alone is not enough: an approved order without a work-order number gives false even
    // for root.
    return canViewFinancialRecords(user) && order.status() == OrderStatus::approved && order.workOrderNumber().has_value();
}

bool FinancialRecordVisibilityPolicy::canReadFinancialRecordsFromRemote(const std::optional<AppUser> &user)
{
    return user && financialRecordReader(*user, UserEditPolicy::isRootUser(*user));
}

bool FinancialRecordVisibilityPolicy::canReadFinancialRecordsFromRemote(const std::optional<AppUser> &user, const QString &rootUserEmail)
{
    return user && financialRecordReader(*user, UserEditPolicy::isRootUser(*user, rootUserEmail));
}

bool FinancialRecordVisibilityPolicy::canWriteFinancialRecordsToRemote(const std::optional<AppUser> &user)
{
    return user && financialRecordWriter(*user, UserEditPolicy::isRootUser(*user));
}

bool FinancialRecordVisibilityPolicy::canWriteFinancialRecordsToRemote(const std::optional<AppUser> &user, const QString &rootUserEmail)
{
    return user && financialRecordWriter(*user, UserEditPolicy::isRootUser(*user, rootUserEmail));
}

} // namespace quorvalin
