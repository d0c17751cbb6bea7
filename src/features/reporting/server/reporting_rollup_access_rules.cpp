/*
 * Grants a signed-in caller read access to a company's roll-up documents when the reporting policy
 * gives that caller company-wide figures. registerIn ties one predicate to the collection's path
 * pattern. The predicate turns down writes, callers without a uid and paths of the wrong depth
 * before it asks for the member record, so such requests end without a member lookup.
 */
#include "features/reporting/server/reporting_rollup_access_rules.h"

#include "features/offers/server/offer_rule_standing.h"
#include "features/reporting/utils/reporting_access_policy.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <optional>

namespace quorvalin {

namespace {

// companies/{companyId}/{productId}/root/report_rollups/{rollupId}
constexpr int kRollupRuleCompanySegment = 1;
constexpr int kRollupRuleIdSegment = 5;

bool allowsRollupRequest(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    if (!request.isRead() || !request.caller.uid || request.caller.uid->isEmpty())
        return false;
    // A list names the collection and a get names one document: companies/c/p/root/report_rollups
    // has 5 segments, and with a roll-up id it has 6. The check also keeps the company segment's
    // index in range below.
    const qsizetype expected = request.operation == CloudRuleRequest::Operation::List ? kRollupRuleIdSegment : kRollupRuleIdSegment + 1;
    if (request.segments.size() != expected)
        return false; // nothing lives below a roll-up
    std::optional<AppUser> member = OfferRuleStanding::member(context, request.segments[kRollupRuleCompanySegment], *request.caller.uid);
    if (!member)
        return false;
    // Marked root when the deployment's root address is its e-mail, so that the policy sees it.
    if (OfferRuleStanding::isRoot(*member, rootUserEmail))
        member = member->copyWith({.isRoot = true});
    return ReportingAccessPolicy::usesCompanyRollups(member);
}

} // namespace

void ReportingRollupAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    module.addRule(QStringLiteral("companies/*/*/root/report_rollups/**"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       return allowsRollupRequest(request, context, rootUserEmail);
                   });
}

} // namespace quorvalin
