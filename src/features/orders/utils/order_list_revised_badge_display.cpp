/*
 * Shows the revised badge when either the order's own revision number or the caller's id set says
 * so.
 */
#include "features/orders/utils/order_list_revised_badge_display.h"

namespace quorvalin::OrderListRevisedBadgeDisplay {

bool showsBadge(const Order &order, const QSet<QString> &revisedOrderIds)
{
    return order.activeRevisionNumber() >= 1 || revisedOrderIds.contains(order.id());
}

} // namespace quorvalin::OrderListRevisedBadgeDisplay
