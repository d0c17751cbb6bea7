#include "common/utils/order_list_sort.h"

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
    const int byDate = LocalDateTime::compare(b.createdAt(), a.createdAt());
    if (byDate != 0)
        return byDate;
    return compareWorkOrderNumber(a, b);
}

std::vector<Order> sortOrdersForDisplay(std::vector<Order> orders)
{
    return sortedForDisplay(orders);
}

std::vector<Order> sortedForDisplay(const std::vector<Order> &orders)
{
    std::vector<const Order *> places;
    places.reserve(orders.size());
    for (const Order &order : orders)
        places.push_back(&order);
    return sortedForDisplay(places);
}

std::vector<Order> sortedForDisplay(std::vector<const Order *> orders)
{
    // Records are large and moving them costs more than comparing them: sort their addresses
    // and copy each record once, in order.
    std::stable_sort(orders.begin(), orders.end(),
                     [](const Order *a, const Order *b) { return compareOrdersByDateDesc(*a, *b) < 0; });
    std::vector<Order> sorted;
    sorted.reserve(orders.size());
    for (const Order *order : orders)
        sorted.push_back(*order);
    return sorted;
}

} // namespace quorvalin::OrderListSort
