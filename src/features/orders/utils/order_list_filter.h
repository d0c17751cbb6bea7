#pragma once

#include "features/orders/models/order.h"
#include "features/orders/models/order_list_status_filter.h"
#include "features/orders/utils/order_list_status_filter_selection.h"

namespace quorvalin {

// Which orders a status choice of the orders list shows.
namespace OrderListFilter {

bool matches(OrderListStatusFilter filter, const Order &order);
// Everything selected shows every order, also approved ones without stages, which no single
// status matches.
bool matchesSelection(const Order &order, const OrderListStatusFilterSelection &selection);

} // namespace OrderListFilter

} // namespace quorvalin
