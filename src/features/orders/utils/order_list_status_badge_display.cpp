/*
 * Picks the status badge's text, replacing the ordinary status label with a delivered one when
 * production is complete.
 */
#include "features/orders/utils/order_list_status_badge_display.h"

#include "common/utils/order_production_stage_resolver.h"
#include "core/utils/label_translation.h"
#include "features/orders/utils/order_status_display.h"

namespace quorvalin::OrderListStatusBadgeDisplay {

QString label(const Order &order)
{
    // Cancelled, pending and held orders are ruled out first, so finished stages never hide those
    // states.
    if (order.status() != OrderStatus::cancelled && order.status() != OrderStatus::pendingApproval && !order.isOnHold()
        && OrderProductionStageResolver::isFullyCompleted(order))
        return LabelTranslation::translate(QStringLiteral("assembly_plan_delivered_badge"));
    return OrderStatusDisplay::label(order);
}

} // namespace quorvalin::OrderListStatusBadgeDisplay
