// STUB: owned by the finance engineer, who replaces this file whole.
#include "features/orders/utils/financial_record_visibility_policy.h"

namespace quorvalin {

bool FinancialRecordVisibilityPolicy::canViewFinancialRecords(const std::optional<AppUser> &) { return false; }
bool FinancialRecordVisibilityPolicy::canViewFinancialRecordForOrder(const Order &, const std::optional<AppUser> &) { return false; }
bool FinancialRecordVisibilityPolicy::canReadFinancialRecordsFromRemote(const std::optional<AppUser> &) { return false; }
bool FinancialRecordVisibilityPolicy::canWriteFinancialRecordsToRemote(const std::optional<AppUser> &) { return false; }

} // namespace quorvalin
