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

std::vector<Order> copiesOf(const std::vector<const Order *> &places)
{
    std::vector<Order> copies;
    copies.reserve(places.size());
    for (const Order *order : places)
        copies.push_back(*order);
    return copies;
}

} // namespace

int compareOrdersByDateDesc(const Order &a, const Order &b)
{
    const int byDate = LocalDateTime::compare(b.createdAt(), a.createdAt());
    if (byDate != 0)
        return byDate;
    return compareWorkOrderNumber(a, b);
}

void sortForDisplay(std::vector<const Order *> &orders)
{
    // Records are large and moving them costs more than comparing them: only addresses move.
    std::stable_sort(orders.begin(), orders.end(),
                     [](const Order *a, const Order *b) { return compareOrdersByDateDesc(*a, *b) < 0; });
}

std::vector<const Order *> displayOrderOf(const std::vector<Order> &orders)
{
    std::vector<const Order *> places;
    places.reserve(orders.size());
    for (const Order &order : orders)
        places.push_back(&order);
    sortForDisplay(places);
    return places;
}

std::vector<Order> sortOrdersForDisplay(std::vector<Order> orders)
{
    const std::vector<const Order *> places = displayOrderOf(orders);
    std::vector<Order> sorted;
    sorted.reserve(orders.size());
    for (const Order *place : places)
        sorted.push_back(std::move(orders[std::size_t(place - orders.data())]));
    return sorted;
}

std::vector<Order> sortedForDisplay(const std::vector<Order> &orders)
{
    return copiesOf(displayOrderOf(orders));
}

std::vector<Order> sortedForDisplay(std::vector<const Order *> orders)
{
    sortForDisplay(orders);
    return copiesOf(orders);
}

} // namespace quorvalin::OrderListSort
