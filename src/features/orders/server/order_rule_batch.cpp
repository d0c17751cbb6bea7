/*
 * Answers questions about a batch by comparing each document's committed state with the state the
 * batch would leave. The order questions share one scan over the batch's paths and differ only in
 * the test they pass to it, while the work-order counter is read directly at its fixed path. The
 * functions write nothing and keep no state, so each answer depends only on the context and the
 * arguments.
 */
#include "features/orders/server/order_rule_batch.h"

#include "features/orders/models/order_status.h"
#include "features/orders/repositories/order_repository_counters.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/errors/format_error.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace quorvalin::OrderRuleBatch {

namespace {

const QString kOrderBatchStatus = QStringLiteral("status");
const QString kOrderBatchWorkOrderNumber = QStringLiteral("workOrderNumber");

// Whether an order of the product root that the batch writes passes the test, given its
// committed and its resulting fields (none when missing).
bool anyOrderInBatch(CloudRuleContext &context, const QString &productRoot,
                     const std::function<bool(const std::optional<CloudMap> &before, const std::optional<CloudMap> &after)> &test)
{
    const QString orders = productRoot + QStringLiteral("/orders");
    const QStringList paths = context.batchDocumentPaths();
    for (const QString &path : paths) {
        // Comparing the parent path for equality keeps only direct children of "orders"; documents
        // in deeper collections or under another product root are skipped.
        if (CloudPath::parentOf(path) != orders)
            continue;
        if (test(context.read(path), context.readAfter(path)))
            return true;
    }
    return false;
}

// A missing field and an explicit null both count as having no number, while a value of any other
// type counts as one.
bool orderBatchHasNoNumber(const CloudMap &order)
{
    const CloudValue *number = order.find(kOrderBatchWorkOrderNumber);
    return !number || number->isNull();
}

} // namespace

QString workOrderCounterPath(const QString &productRoot)
{
    return productRoot + QStringLiteral("/counters/work_order_number");
}

// With 3004 committed, the next number is 3005, so the answer is true only if the counter holds
// 3005 after the batch and the caller asks about 3005.
bool takesWorkOrderNumber(CloudRuleContext &context, const QString &productRoot, std::int64_t number)
{
    const QString path = workOrderCounterPath(productRoot);
    std::int64_t next = 0;
    try {
        next = OrderRepositoryCounters::nextWorkOrderNumber(context.read(path));
    } catch (const FormatError &) {
        // A counter that does not read, or cannot go further, hands out nothing.
        return false;
    }
    // The committed value is the one before the next: a counter that holds the next number
    // after the batch has moved in it.
    const std::optional<CloudMap> after = context.readAfter(path);
    // The counter may be absent after the batch, or hold no integer, and either case answers
    // false.
    const CloudValue *current = after ? after->find(OrderRepositoryCounters::kWorkOrderCurrentField) : nullptr;
    return next == number && current && current->isInteger() && current->toInteger() == number;
}

bool approvesOrderWith(CloudRuleContext &context, const QString &productRoot, std::int64_t number)
{
    const CloudValue pending(OrderStatusStorage::storageValue(OrderStatus::pendingApproval));
    const CloudValue approved(OrderStatusStorage::storageValue(OrderStatus::approved));
    return anyOrderInBatch(context, productRoot, [&](const std::optional<CloudMap> &before, const std::optional<CloudMap> &after) {
        // Both states must exist, so an order created directly as approved, or deleted by the
        // batch, does not count as an approval.
        if (!before || !after || before->value(kOrderBatchStatus) != pending || after->value(kOrderBatchStatus) != approved)
            return false;
        const CloudValue *taken = after->find(kOrderBatchWorkOrderNumber);
        // Requiring no earlier number keeps an order that already carries one from accounting for
        // a counter move.
        return orderBatchHasNoNumber(*before) && taken && taken->isInteger() && taken->toInteger() == number;
    });
}

bool createsOrderOf(CloudRuleContext &context, const QString &productRoot, const QString &offerId)
{
    const CloudValue offer(offerId);
    return anyOrderInBatch(context, productRoot, [&](const std::optional<CloudMap> &before, const std::optional<CloudMap> &after) {
        // Rewriting an existing order of the same offer does not count, because the order must be
        // absent before the batch.
        return !before && after && after->value(QStringLiteral("sourceOfferId")) == offer;
    });
}

} // namespace quorvalin::OrderRuleBatch
