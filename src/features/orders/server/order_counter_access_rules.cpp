/*
 * Judges reads and writes of a product root's order counters, and ties each counter write to an
 * order written in the same batch. Both registered rules go through one check, which refuses
 * deletes, lists and callers without a uid, then looks up the member and tests the role for that
 * kind of counter. A read is settled at that point. A write must also carry the computed next
 * value, and OrderRuleBatch must find the order that goes with it.
 */
#include "features/orders/server/order_counter_access_rules.h"

#include "features/offers/server/offer_rule_standing.h"
#include "features/orders/repositories/order_repository_counters.h"
#include "features/orders/server/order_rule_batch.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "platform/errors/format_error.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace quorvalin {

namespace {

// companies/{companyId}/{productId}/root/counters/{counter}
constexpr int kOrderCounterCompanySegment = 1;
// A path such as companies/c/p/root/counters/order_units_x splits into six segments, with the
// company at index 1 and the counter name at index 5.
constexpr int kOrderCounterSegments = 6;
const QString kOrderUnitsCounterPrefix = QStringLiteral("order_units_");

enum class OrderCounterKind { WorkOrderNumber, OrderUnits };

// Dropping the last two segments leaves companies/{companyId}/{productId}/root, the prefix that
// OrderRuleBatch extends with its own "/orders".
QString orderCounterProductRoot(const CloudRuleRequest &request)
{
    return request.segments.mid(0, kOrderCounterSegments - 2).join(QLatin1Char('/'));
}

// The integer the counter holds after the write, when the document holds that one field alone.
std::optional<std::int64_t> orderCounterWritten(const CloudRuleRequest &request, const QString &field)
{
    // Checking the size first means that one extra field refuses the write, even when the expected
    // integer is correct.
    if (!request.incoming || request.incoming->size() != 1)
        return std::nullopt;
    const CloudValue *next = request.incoming->find(field);
    if (!next || !next->isInteger())
        return std::nullopt;
    return next->toInteger();
}

// The counter moves to exactly the value after its stored one (what the store computes), and
// only in the commit that writes the record carrying that value.
bool orderCounterMoves(const CloudRuleRequest &request, CloudRuleContext &context, OrderCounterKind kind)
{
    const bool workOrder = kind == OrderCounterKind::WorkOrderNumber;
    const std::optional<std::int64_t> written = orderCounterWritten(
        request, workOrder ? OrderRepositoryCounters::kWorkOrderCurrentField : OrderRepositoryCounters::kOrderUnitsRevisionField);
    if (!written)
        return false;
    const CloudMap *stored = request.existing();
    // A counter without a stored document goes on as an empty optional, so the first write is
    // judged by the same functions as later ones.
    const std::optional<CloudMap> committed = stored ? std::optional<CloudMap>(*stored) : std::nullopt;
    std::int64_t next = 0;
    try {
        next = workOrder ? OrderRepositoryCounters::nextWorkOrderNumber(committed) : OrderRepositoryCounters::nextOrderUnitsRevision(committed);
    } catch (const FormatError &) {
        // A stored value that does not read, or cannot go further: only the server side repairs it.
        return false;
    }
    if (*written != next)
        return false;
    const QString root = orderCounterProductRoot(request);
    // Moving the stored 3004 to 3005 passes only if the same batch approves an order with number
    // 3005.
    if (workOrder)
        return OrderRuleBatch::approvesOrderWith(context, root, next);
    // The offer id is whatever follows the prefix: order_units_abc gives abc, so the batch must
    // create an order whose "sourceOfferId" is abc.
    const QString offerId = request.segments.value(kOrderCounterSegments - 1).mid(kOrderUnitsCounterPrefix.size());
    return OrderRuleBatch::createsOrderOf(context, root, offerId);
}

bool allowsOrderCounter(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail, OrderCounterKind kind)
{
    using Operation = CloudRuleRequest::Operation;
    // The uid has to be tested before the member lookup below, which dereferences it.
    if (request.operation == Operation::Delete || request.operation == Operation::List || !request.caller.uid)
        return false;
    const std::optional<AppUser> member =
        OfferRuleStanding::member(context, request.segments.value(kOrderCounterCompanySegment), *request.caller.uid);
    if (!member)
        return false;
    const bool manager = OfferRuleStanding::isManagerOrRoot(*member, rootUserEmail);
    const bool allowed = kind == OrderCounterKind::WorkOrderNumber ? (manager || member->approveOrders())
                                                                   : OfferRuleStanding::createsOrders(*member, rootUserEmail);
    if (!allowed)
        return false;
    // The role is tested before this line, so reading a counter takes the same role as moving it.
    // Only a write needs the batch check.
    return request.isRead() || orderCounterMoves(request, context, kind);
}

} // namespace

void OrderCounterAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // The email is captured by value because the rule outlives this call and the reference passed
    // to it.
    module.addRule(QStringLiteral("companies/*/*/root/counters/work_order_number"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       return allowsOrderCounter(request, context, rootUserEmail, OrderCounterKind::WorkOrderNumber);
                   });
    module.addRule(QStringLiteral("companies/*/*/root/counters/*"), [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
        // This pattern also matches work_order_number, which lacks the prefix and therefore gets
        // false from this lambda.
        const QString counter = request.segments.value(request.segments.size() - 1);
        // The offer number counter has its own rule; any other name stays closed.
        if (!counter.startsWith(kOrderUnitsCounterPrefix) || request.segments.size() != kOrderCounterSegments)
            return false;
        return allowsOrderCounter(request, context, rootUserEmail, OrderCounterKind::OrderUnits);
    });
}

} // namespace quorvalin
