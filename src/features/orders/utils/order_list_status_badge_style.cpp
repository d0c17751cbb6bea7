/*
 * Classifies an order into one badge kind through an ordered chain of tests, and supplies the
 * on-hold badge's colours for the light or dark theme.
 */
#include "features/orders/utils/order_list_status_badge_style.h"

#include "common/utils/order_production_stage_resolver.h"

namespace quorvalin::OrderListStatusBadgeStyle {

OrderListBadgeKind kind(const Order &order)
{
    // The order of the tests matters: a cancelled order on hold is Cancelled, and a held one with
    // all stages done is OnHold.
    if (order.status() == OrderStatus::cancelled)
        return OrderListBadgeKind::Cancelled;
    if (order.isOnHold())
        return OrderListBadgeKind::OnHold;
    if (order.status() == OrderStatus::pendingApproval)
        return OrderListBadgeKind::PendingApproval;
    if (OrderProductionStageResolver::isFullyCompleted(order))
        return OrderListBadgeKind::Completed;
    if (OrderProductionStageResolver::isInProduction(order))
        return OrderListBadgeKind::InProduction;
    return OrderListBadgeKind::Approved;
}

OrderListBadgeColors colorsForKind(bool isDark)
{
    QColor fill(0x9D, 0x17, 0x4D);
    // Fill and light-theme text share one base colour; only the fill is made translucent.
    fill.setAlphaF(isDark ? 0.36f : 0.2f);
    return {fill, isDark ? QColor(Qt::white) : QColor(0x9D, 0x17, 0x4D)};
}

} // namespace quorvalin::OrderListStatusBadgeStyle
