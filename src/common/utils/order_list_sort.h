#pragma once

#include "features/orders/models/order.h"

#include <vector>

namespace quorvalin {

// The display order of order lists: newest first, then by work-order number.
namespace OrderListSort {

// A sorted copy.
std::vector<Order> sortOrdersForDisplay(std::vector<Order> orders);
// The same without copying the input first: each record is copied once, into its place.
std::vector<Order> sortedForDisplay(const std::vector<Order> &orders);
// The records behind the addresses (which stay owned by the caller), sorted and copied once.
std::vector<Order> sortedForDisplay(std::vector<const Order *> orders);
// Negative when a comes first.
int compareOrdersByDateDesc(const Order &a, const Order &b);

} // namespace OrderListSort

} // namespace quorvalin
