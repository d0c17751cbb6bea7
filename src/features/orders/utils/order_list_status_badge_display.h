#pragma once

#include "features/orders/models/order.h"

#include <QString>

namespace quorvalin {

namespace OrderListStatusBadgeDisplay {

// "Delivered" for a live approved order whose stages are all done; else the order's status label.
QString label(const Order &order);

} // namespace OrderListStatusBadgeDisplay

} // namespace quorvalin
