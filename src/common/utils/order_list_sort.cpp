/*
 * Puts orders into display order by sorting their addresses and then, where a list of records is
 * wanted, moving or copying each record once into its place. One rule, compareParts, decides for
 * whole orders and for DisplayKey values alike, so both sort the same way. The sort is stable, so
 * records the rule finds equal keep their given order.
 */
#include "common/utils/order_list_sort.h"

#include <algorithm>

namespace quorvalin::OrderListSort {

namespace {

// Newest first; then numbered before unnumbered, higher number, then higher unit first;
// unnumbered by id, greater first.
int compareParts(const LocalDateTime &createdA, const std::optional<std::int64_t> &numberA, int unitA, const QString &idA,
                 const LocalDateTime &createdB, const std::optional<std::int64_t> &numberB, int unitB, const QString &idB)
{
    // The arguments are swapped so that the later date gives a negative result and comes first.
    const int byDate = LocalDateTime::compare(createdB, createdA);
    if (byDate != 0)
        return byDate;
    if (numberA && !numberB)
        return -1;
    if (!numberA && numberB)
        return 1;
    if (numberA && numberB) {
        if (*numberA != *numberB)
            return *numberA > *numberB ? -1 : 1;
        if (unitA != unitB)
            return unitA > unitB ? -1 : 1;
        // The id is not consulted for numbered orders: two with the same date, number and unit are
        // equal even when their ids differ.
        return 0;
    }
    // Ids compare as text, not as numbers, so "9" comes before "10".
    const int byId = idA.compare(idB);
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

DisplayKey DisplayKey::of(const Order &order)
{
    return DisplayKey{order.createdAt(), order.workOrderNumber(), order.sourceOfferUnitIndex(), order.id()};
}

int compare(const DisplayKey &a, const DisplayKey &b)
{
    return compareParts(a.createdAt, a.workOrderNumber, a.unitIndex, a.id, b.createdAt, b.workOrderNumber, b.unitIndex, b.id);
}

int compareOrdersByDateDesc(const Order &a, const Order &b)
{
    return compareParts(a.createdAt(), a.workOrderNumber(), a.sourceOfferUnitIndex(), a.id(), b.createdAt(), b.workOrderNumber(),
                        b.sourceOfferUnitIndex(), b.id());
}

void sortForDisplay(std::vector<const Order *> &orders)
{
    // Records are large and moving them costs more than comparing them: only addresses move.
    std::stable_sort(orders.begin(), orders.end(),
                     [](const Order *a, const Order *b) { return compareOrdersByDateDesc(*a, *b) < 0; });
}

// The addresses point into the given list and hold only until it is changed in size or destroyed.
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
    // An address minus the start of the list is the record's index, through which the non-const
    // record can be moved. Each address occurs once, so no record is moved twice, and the list
    // must keep its size until the loop ends.
    for (const Order *place : places)
        sorted.push_back(std::move(orders[std::size_t(place - orders.data())]));
    return sorted;
}

std::vector<Order> sortedForDisplay(const std::vector<Order> &orders)
{
    return copiesOf(displayOrderOf(orders));
}

// The list of addresses is taken by value, so sorting it leaves the caller's own list as it was.
std::vector<Order> sortedForDisplay(std::vector<const Order *> orders)
{
    sortForDisplay(orders);
    return copiesOf(orders);
}

} // namespace quorvalin::OrderListSort
