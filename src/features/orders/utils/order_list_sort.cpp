// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/utils/order_list_sort.h"

namespace quorvalin::OrderListSort {

std::vector<Order> sortOrdersForDisplay(std::vector<Order> orders) { return orders; }
int compareOrdersByDateDesc(const Order &, const Order &) { return 0; }

} // namespace quorvalin::OrderListSort
