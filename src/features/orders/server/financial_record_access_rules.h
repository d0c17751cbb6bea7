#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of financial_records under the product root: read and listed by members with
// the remote read right, created and changed by members with the remote write right (both as
// FinancialRecordVisibilityPolicy says, on the member record as stored), never deleted.
namespace FinancialRecordAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace FinancialRecordAccessRules

} // namespace quorvalin
