#include "features/offers/server/offer_number_counter_access_rules.h"

#include "features/auth/server/company_member_standing.h"
#include "features/offers/utils/offer_number_generator.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

namespace {

// companies/{companyId}/{productId}/root/counters/offer_number
constexpr int kCounterCompanySegment = 1;
// How far a number may run ahead of the commit time: devices whose clocks run fast still
// allocate, and the counter stays far below the largest integer.
constexpr qint64 kCounterLeadMillis = 86'400'000;

bool mayAllocateOfferNumbers(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    if (!request.caller.uid)
        return false;
    const std::optional<AppUser> member =
        CompanyMemberStanding::committed(context, request.segments.value(kCounterCompanySegment), *request.caller.uid);
    return member && (CompanyMemberStanding::isManagerOrRoot(*member, rootUserEmail) || member->createQuotes());
}

bool raisesCounter(const CloudRuleRequest &request, CloudRuleContext &context)
{
    const QString field = QString::fromLatin1(OfferNumberGenerator::kLastMillisField);
    if (!request.incoming || request.incoming->size() != 1)
        return false;
    const CloudValue *next = request.incoming->find(field);
    if (!next || !next->isInteger())
        return false;
    const CloudMap *stored = request.existing();
    const CloudValue *last = stored ? stored->find(field) : nullptr;
    // A stored value that is not an integer cannot be compared: only the server side repairs it.
    if (last && !last->isInteger())
        return false;
    if (last && next->toInteger() <= last->toInteger())
        return false;
    return next->toInteger() <= context.requestTimeMicros() / 1000 + kCounterLeadMillis;
}

} // namespace

void OfferNumberCounterAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    module.addRule(QStringLiteral("companies/*/*/root/counters/offer_number"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       using Operation = CloudRuleRequest::Operation;
                       if (request.operation == Operation::Delete || request.operation == Operation::List)
                           return false;
                       if (!mayAllocateOfferNumbers(request, context, rootUserEmail))
                           return false;
                       return request.isRead() || raisesCounter(request, context);
                   });
}

} // namespace quorvalin
