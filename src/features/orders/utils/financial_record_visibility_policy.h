#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <QString>

#include <optional>

namespace quorvalin {

// Who sees financial records, and who reads and writes them in the cloud.
namespace FinancialRecordVisibilityPolicy {

// Root, isManager or viewAllRecords (viewFinancialRecords is not consulted).
bool canViewFinancialRecords(const std::optional<AppUser> &user);
// canViewFinancialRecords, and the order is approved with a work-order number.
bool canViewFinancialRecordForOrder(const Order &order, const std::optional<AppUser> &user);
bool canReadFinancialRecordsFromRemote(const std::optional<AppUser> &user);
bool canWriteFinancialRecordsToRemote(const std::optional<AppUser> &user);

// The same rules with the root user judged against the given root address (the server side).
bool canViewFinancialRecords(const std::optional<AppUser> &user, const QString &rootUserEmail);
bool canReadFinancialRecordsFromRemote(const std::optional<AppUser> &user, const QString &rootUserEmail);
bool canWriteFinancialRecordsToRemote(const std::optional<AppUser> &user, const QString &rootUserEmail);

} // namespace FinancialRecordVisibilityPolicy

} // namespace quorvalin
