#include "features/orders/utils/order_list_mosaro_date_grouping.h"

#include "common/utils/order_list_sort.h"
#include "features/orders/utils/order_detail_display.h"

namespace quorvalin::OrderListMosaroDateGrouping {

namespace {

// The label tells calendar days apart.
int creationDayOf(const Order &order)
{
    const LocalDateTime &created = order.createdAt();
    return created.year() * 10000 + created.month() * 100 + created.day();
}

} // namespace

std::vector<OrderListMosaroDateGroup> groupsFor(const QString &numberLanguage, const std::vector<Order> &orders)
{
    // Sorted by address, and each day's records copied once into a group of their number:
    // records are large, and growing a group would copy them again.
    const std::vector<const Order *> sorted = OrderListSort::displayOrderOf(orders);
    std::vector<OrderListMosaroDateGroup> groups;
    std::size_t first = 0;
    while (first < sorted.size()) {
        const int day = creationDayOf(*sorted[first]);
        std::size_t end = first + 1;
        while (end < sorted.size() && creationDayOf(*sorted[end]) == day)
            ++end;
        OrderListMosaroDateGroup group{OrderDetailDisplay::formatDate(sorted[first]->createdAt(), numberLanguage), {}};
        group.orders.reserve(end - first);
        for (std::size_t index = first; index < end; ++index)
            group.orders.push_back(*sorted[index]);
        groups.push_back(std::move(group));
        first = end;
    }
    return groups;
}

} // namespace quorvalin::OrderListMosaroDateGrouping
