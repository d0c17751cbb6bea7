/*
 * Decides whether an order belongs under a status choice, and whether a set of choices lets it
 * through. A set matches when at least one chosen status does, so statuses combine as a union. A
 * hold takes an order out of the pending, production and completed choices, and cancellation takes
 * it out of the hold choice.
 */
#include "features/orders/utils/order_list_filter.h"

#include "common/utils/order_production_stage_resolver.h"
#include "features/orders/utils/order_list_status_filter_storage.h"

namespace quorvalin::OrderListFilter {

bool matches(OrderListStatusFilter filter, const Order &order)
{
    switch (filter) {
    case OrderListStatusFilter::All:
        return true;
    case OrderListStatusFilter::PendingApproval:
        return order.status() == OrderStatus::pendingApproval && !order.isOnHold();
    case OrderListStatusFilter::OnHold:
        // A cancelled order that is also on hold matches Cancelled here, not OnHold.
        return order.isOnHold() && order.status() != OrderStatus::cancelled;
    case OrderListStatusFilter::InProduction:
        return !order.isOnHold() && OrderProductionStageResolver::matchesInProductionFilter(order);
    case OrderListStatusFilter::Completed:
        return !order.isOnHold() && OrderProductionStageResolver::isFullyCompleted(order);
    case OrderListStatusFilter::Cancelled:
        return order.status() == OrderStatus::cancelled;
    }
    // Reached only for a value outside the enum, which matches nothing.
    return false;
}

bool matchesSelection(const Order &order, const OrderListStatusFilterSelection &selection)
{
    if (selection.isAllSelected())
        return true;
    for (OrderListStatusFilter status : OrderListStatusFilterStorage::statuses()) {
        // With PendingApproval and OnHold chosen, a held pending order fails the first test and
        // passes through the second.
        if (selection.contains(status) && matches(status, order))
            return true;
    }
    return false;
}

} // namespace quorvalin::OrderListFilter
