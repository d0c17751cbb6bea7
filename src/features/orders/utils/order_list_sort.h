#pragma once

#include "features/orders/models/order.h"

#include <vector>

namespace quorvalin {

// The display order of order lists: newest first, then by work-order number.
namespace OrderListSort {

// A sorted copy.
std::vector<Order> sortOrdersForDisplay(std::vector<Order> orders);
// Negative when a comes first.
int compareOrdersByDateDesc(const Order &a, const Order &b);

} // namespace OrderListSort

} // namespace quorvalin
