#pragma once

#include <QString>

#include <cstdint>

namespace quorvalin {

class CloudRuleContext;

// What the batch being judged does to the orders and counters of one product root
// (companies/{companyId}/{productId}/root): a counter moves only in the commit that writes the
// record carrying its new value, so each side's rule asks about the other.
namespace OrderRuleBatch {

QString workOrderCounterPath(const QString &productRoot);

// The batch moves counters/work_order_number from its committed value to the next one
// (OrderRepositoryCounters::nextWorkOrderNumber), and that is the number.
bool takesWorkOrderNumber(CloudRuleContext &context, const QString &productRoot, std::int64_t number);
// The batch takes an order that had no number from "pendingApproval" to "approved" with it.
bool approvesOrderWith(CloudRuleContext &context, const QString &productRoot, std::int64_t number);
// The batch creates an order whose "sourceOfferId" is the offer.
bool createsOrderOf(CloudRuleContext &context, const QString &productRoot, const QString &offerId);

} // namespace OrderRuleBatch

} // namespace quorvalin
