#include "features/orders/utils/order_list_mosaro_date_grouping.h"

#include "features/orders/utils/order_detail_display.h"
#include "common/utils/order_list_sort.h"

namespace quorvalin::OrderListMosaroDateGrouping {

std::vector<OrderListMosaroDateGroup> groupsFor(const QString &numberLanguage, const std::vector<Order> &orders)
{
    std::vector<OrderListMosaroDateGroup> groups;
    int previousDay = -1;
    for (Order &order : OrderListSort::sortOrdersForDisplay(orders)) {
        // The label tells calendar days apart: one text per day, made once.
        const LocalDateTime &created = order.createdAt();
        const int day = created.year() * 10000 + created.month() * 100 + created.day();
        if (groups.empty() || day != previousDay)
            groups.push_back(OrderListMosaroDateGroup{OrderDetailDisplay::formatDate(created, numberLanguage), {}});
        previousDay = day;
        groups.back().orders.push_back(std::move(order));
    }
    return groups;
}

} // namespace quorvalin::OrderListMosaroDateGrouping
