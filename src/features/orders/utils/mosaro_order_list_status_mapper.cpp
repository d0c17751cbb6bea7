/*
 * Translates an order's list badge kind into the status chip variant, leaving the judgement of the
 * order itself to OrderListStatusBadgeStyle.
 */
#include "features/orders/utils/mosaro_order_list_status_mapper.h"

#include "features/orders/utils/order_list_status_badge_style.h"

namespace quorvalin::MosaroOrderListStatusMapper {

MosaroOrderStatusVariant variant(const Order &order)
{
    // The switch has no default label, so compilers that warn about unhandled enumerators can
    // point out a newly added kind.
    switch (OrderListStatusBadgeStyle::kind(order)) {
    case OrderListBadgeKind::PendingApproval:
        return MosaroOrderStatusVariant::PendingApproval;
    case OrderListBadgeKind::Approved:
        return MosaroOrderStatusVariant::Accepted;
    case OrderListBadgeKind::InProduction:
        return MosaroOrderStatusVariant::InProduction;
    case OrderListBadgeKind::Completed:
        return MosaroOrderStatusVariant::ProductionComplete;
    case OrderListBadgeKind::Cancelled:
        return MosaroOrderStatusVariant::Preparing;
    case OrderListBadgeKind::OnHold:
        return MosaroOrderStatusVariant::OnHold;
    }
    // Reached only for a value outside the kinds above, which gets the same variant as a cancelled
    // order.
    return MosaroOrderStatusVariant::Preparing;
}

} // namespace quorvalin::MosaroOrderListStatusMapper
