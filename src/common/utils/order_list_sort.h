#pragma once

#include "features/orders/models/order.h"

#include <vector>

namespace quorvalin {

// The display order of order lists: newest first, then by work-order number.
namespace OrderListSort {

// The same records in display order, moved out of the given list.
std::vector<Order> sortOrdersForDisplay(std::vector<Order> orders);
// A sorted copy: each record is copied once, into its place.
std::vector<Order> sortedForDisplay(const std::vector<Order> &orders);
// The records behind the addresses (which stay owned by the caller), sorted and copied once.
std::vector<Order> sortedForDisplay(std::vector<const Order *> orders);
// The addresses of the records in display order, for callers that copy nothing; records that
// compare equal keep the list's order.
std::vector<const Order *> displayOrderOf(const std::vector<Order> &orders);
// Puts the addresses in display order; records that compare equal keep their places.
void sortForDisplay(std::vector<const Order *> &orders);
// Negative when a comes first.
int compareOrdersByDateDesc(const Order &a, const Order &b);

// What the display order compares of one record, held together so that a sort of many keys
// reads no record.
struct DisplayKey {
    LocalDateTime createdAt;
    std::optional<std::int64_t> workOrderNumber;
    int unitIndex = 0;
    QString id;

    static DisplayKey of(const Order &order);
};
// Negative when a comes first; the same order as compareOrdersByDateDesc.
int compare(const DisplayKey &a, const DisplayKey &b);

} // namespace OrderListSort

} // namespace quorvalin
