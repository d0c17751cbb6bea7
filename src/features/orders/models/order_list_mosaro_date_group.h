#pragma once

#include "features/orders/models/order.h"

#include <QString>

#include <vector>

namespace quorvalin {

// One day's heading of the orders list and its orders, in display order.
struct OrderListMosaroDateGroup {
    QString label;
    std::vector<Order> orders;
};

} // namespace quorvalin
