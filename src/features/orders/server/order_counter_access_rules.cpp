#include "features/orders/server/order_counter_access_rules.h"

#include "features/offers/server/offer_rule_standing.h"
#include "features/orders/repositories/order_repository_counters.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

namespace quorvalin {

namespace {

// companies/{companyId}/{productId}/root/counters/{counter}
constexpr int kOrderCounterCompanySegment = 1;

// The one integer field only goes up (from nothing, any integer).
bool orderCounterRaises(const CloudRuleRequest &request, const QString &field)
{
    if (!request.incoming || request.incoming->size() != 1)
        return false;
    const CloudValue *next = request.incoming->find(field);
    if (!next || !next->isInteger())
        return false;
    const CloudMap *stored = request.existing();
    const CloudValue *last = stored ? stored->find(field) : nullptr;
    // A stored value of another kind cannot be compared: only the server side repairs it.
    if (last && !last->isInteger())
        return false;
    return !last || next->toInteger() > last->toInteger();
}

bool allowsOrderCounter(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail, bool workOrderNumber)
{
    using Operation = CloudRuleRequest::Operation;
    if (request.operation == Operation::Delete || request.operation == Operation::List || !request.caller.uid)
        return false;
    const std::optional<AppUser> member =
        OfferRuleStanding::member(context, request.segments.value(kOrderCounterCompanySegment), *request.caller.uid);
    if (!member)
        return false;
    const bool manager = OfferRuleStanding::isManagerOrRoot(*member, rootUserEmail);
    const bool allowed = workOrderNumber ? (manager || member->approveOrders()) : OfferRuleStanding::createsOrders(*member, rootUserEmail);
    if (!allowed)
        return false;
    return request.isRead()
           || orderCounterRaises(request, workOrderNumber ? OrderRepositoryCounters::kWorkOrderCurrentField
                                                          : OrderRepositoryCounters::kOrderUnitsRevisionField);
}

} // namespace

void OrderCounterAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    module.addRule(QStringLiteral("companies/*/*/root/counters/work_order_number"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       return allowsOrderCounter(request, context, rootUserEmail, true);
                   });
    module.addRule(QStringLiteral("companies/*/*/root/counters/*"), [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
        const QString counter = request.segments.value(request.segments.size() - 1);
        // The offer number counter has its own rule; any other name stays closed.
        if (!counter.startsWith(QStringLiteral("order_units_")) || request.segments.size() != 6)
            return false;
        return allowsOrderCounter(request, context, rootUserEmail, false);
    });
}

} // namespace quorvalin
