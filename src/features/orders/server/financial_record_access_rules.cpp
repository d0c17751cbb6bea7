/*
 * Registers the access rule for the financial records of a product and judges each request by the
 * caller's member record. Deletions and callers without a uid are refused before that record is
 * looked up.
 */
#include "features/orders/server/financial_record_access_rules.h"

#include "features/auth/server/company_member_standing.h"
#include "features/orders/utils/financial_record_visibility_policy.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

namespace {

// companies/{companyId}/{productId}/root/financial_records[/{recordId}]
constexpr int kFinancialRecordCompanySegment = 1;

bool allowsFinancialRecordRequest(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    using Operation = CloudRuleRequest::Operation;
    // Records are the accounting history: nobody removes one.
    if (request.operation == Operation::Delete || !request.caller.uid)
        return false;
    // The company comes from the request's path, so the standing is the one held in the company
    // that owns the record.
    const std::optional<AppUser> member =
        CompanyMemberStanding::committed(context, request.segments.value(kFinancialRecordCompanySegment), *request.caller.uid);
    if (request.isRead())
        return FinancialRecordVisibilityPolicy::canReadFinancialRecordsFromRemote(member, rootUserEmail);
    // Only create and update are left here, and both need the write right.
    return FinancialRecordVisibilityPolicy::canWriteFinancialRecordsToRemote(member, rootUserEmail);
}

} // namespace

void FinancialRecordAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // The lambda keeps its own copy of the email, because the rule runs after this call has
    // returned.
    module.addRule(QStringLiteral("companies/*/*/root/financial_records/**"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       return allowsFinancialRecordRequest(request, context, rootUserEmail);
                   });
}

} // namespace quorvalin
