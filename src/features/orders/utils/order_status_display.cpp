/*
 * Chooses the translated status text of an order and the text and visibility of its priority
 * badge. The status is the first match in a fixed order of tests, so the order of the tests is the
 * precedence.
 */
#include "features/orders/utils/order_status_display.h"

#include "common/utils/order_production_stage_resolver.h"
#include "core/utils/label_translation.h"

namespace quorvalin {

QString OrderStatusDisplay::label(const Order &order)
{
    // Tested before the hold, so a cancelled order that is also on hold reads as cancelled.
    if (order.status() == OrderStatus::cancelled)
        return LabelTranslation::translate(QStringLiteral("order_status_cancelled"));
    if (order.isOnHold())
        return LabelTranslation::translate(QStringLiteral("order_status_on_hold"));
    if (order.status() == OrderStatus::pendingApproval)
        return LabelTranslation::translate(QStringLiteral("order_status_pending_approval"));
    // With no completed stage, the approved text at the end is used.
    if (const std::optional<OrderProductionStageEntry> last = OrderProductionStageResolver::lastCompletedEntry(order)) {
        const QString stage = last->stageLabel().trimmed();
        // A label of spaces alone is empty once trimmed and falls through to the approved text
        // instead of showing a blank status.
        if (!stage.isEmpty())
            return stage;
    }
    return LabelTranslation::translate(QStringLiteral("order_status_approved"));
}

QString OrderPriorityDisplay::listBadgeLabel(const Order &order)
{
    // The priority's own label is translated first, then put into the translated format, so a
    // language can place it anywhere in the phrase.
    return LabelTranslation::translate(QStringLiteral("order_list_priority_format"))
        .replace(QStringLiteral("{priority}"), LabelTranslation::translate(OrderPriorityStorage::labelKey(order.priority())));
}

bool OrderPriorityDisplay::showsListBadge(const Order &order)
{
    return order.priority() != OrderPriority::normal && !OrderProductionStageResolver::isFullyCompleted(order);
}

} // namespace quorvalin
