#include "features/orders/utils/order_list_mosaro_date_grouping.h"

#include "features/orders/utils/order_detail_display.h"
#include "features/orders/utils/order_list_sort.h"

namespace quorvalin::OrderListMosaroDateGrouping {

std::vector<OrderListMosaroDateGroup> groupsFor(const QString &numberLanguage, const std::vector<Order> &orders)
{
    std::vector<OrderListMosaroDateGroup> groups;
    for (Order &order : OrderListSort::sortOrdersForDisplay(orders)) {
        QString label = OrderDetailDisplay::formatDate(order.createdAt(), numberLanguage);
        if (groups.empty() || groups.back().label != label)
            groups.push_back(OrderListMosaroDateGroup{std::move(label), {}});
        groups.back().orders.push_back(std::move(order));
    }
    return groups;
}

} // namespace quorvalin::OrderListMosaroDateGrouping
