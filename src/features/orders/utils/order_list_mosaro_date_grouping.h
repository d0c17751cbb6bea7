#pragma once

#include "features/orders/models/order_list_mosaro_date_group.h"

#include <QString>

#include <vector>

namespace quorvalin {

namespace OrderListMosaroDateGrouping {

// The orders in display order, cut into runs of one creation date as the number language
// writes it.
std::vector<OrderListMosaroDateGroup> groupsFor(const QString &numberLanguage, const std::vector<Order> &orders);

} // namespace OrderListMosaroDateGrouping

} // namespace quorvalin
