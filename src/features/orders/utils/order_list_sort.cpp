/*
 * Orders lists by creation time, newest first, and settles equal times by work-order number, unit
 * index or id. The comparator returns a negative, zero or positive int, which the sort turns into
 * a strict less-than.
 */
#include "features/orders/utils/order_list_sort.h"

#include <algorithm>

namespace quorvalin::OrderListSort {

namespace {

// Numbered before unnumbered; higher number, then higher unit first; unnumbered by id, greater first.
int compareWorkOrderNumber(const Order &a, const Order &b)
{
    const std::optional<std::int64_t> &left = a.workOrderNumber();
    const std::optional<std::int64_t> &right = b.workOrderNumber();
    if (left && !right)
        return -1;
    if (!left && right)
        return 1;
    if (left && right) {
        // Numbers 15 and 12 give -1, so 15 comes first.
        if (*left != *right)
            return *left > *right ? -1 : 1;
        if (a.sourceOfferUnitIndex() != b.sourceOfferUnitIndex())
            return a.sourceOfferUnitIndex() > b.sourceOfferUnitIndex() ? -1 : 1;
        return 0;
    }
    const int byId = a.id().compare(b.id());
    return byId > 0 ? -1 : (byId < 0 ? 1 : 0);
}

} // namespace

int compareOrdersByDateDesc(const Order &a, const Order &b)
{
    // The arguments are swapped to turn an ascending comparison into newest first.
    const int byDate = LocalDateTime::compare(b.createdAt(), a.createdAt());
    if (byDate != 0)
        return byDate;
    return compareWorkOrderNumber(a, b);
}

std::vector<Order> sortOrdersForDisplay(std::vector<Order> orders)
{
    // Stable, so orders that compare equal keep their incoming order.
    std::stable_sort(orders.begin(), orders.end(),
                     [](const Order &a, const Order &b) { return compareOrdersByDateDesc(a, b) < 0; });
    return orders;
}

} // namespace quorvalin::OrderListSort
