#pragma once

#include "features/orders/models/order.h"

#include <QString>

namespace quorvalin {

namespace OrderStatusDisplay {

// Cancelled, On Hold, Pending Approval, the last completed stage's label, else Approved.
QString label(const Order &order);

} // namespace OrderStatusDisplay

// The priority badge of order lists.
namespace OrderPriorityDisplay {

// "Priority: {priority}".
QString listBadgeLabel(const Order &order);
// Not for a fully completed order or a normal priority.
bool showsListBadge(const Order &order);

} // namespace OrderPriorityDisplay

} // namespace quorvalin
