/*
 * Recognises a rejection by two facts together: the order is cancelled now, and its recorded
 * earlier status is the exact text "pendingApproval".
 */
#include "features/orders/utils/order_derived_flags.h"

namespace quorvalin::OrderDerivedFlags {

bool wasRejectedDuringApproval(const Order &order)
{
    return order.status() == OrderStatus::cancelled && order.statusBeforeCancel() == QStringLiteral("pendingApproval");
}

} // namespace quorvalin::OrderDerivedFlags
