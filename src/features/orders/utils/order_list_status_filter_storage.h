#pragma once

#include "features/orders/models/order_list_status_filter.h"

#include <QString>

#include <array>
#include <optional>

namespace quorvalin {

// The stored name and label of one status choice.
namespace OrderListStatusFilterStorage {

// Every value in declaration order.
const std::array<OrderListStatusFilter, 6> &values();
// The five statuses (all but All), in declaration order.
const std::array<OrderListStatusFilter, 5> &statuses();
QString storageValue(OrderListStatusFilter filter);
// The value whose name equals the text exactly, else none.
std::optional<OrderListStatusFilter> fromStorageValue(const QString &text);
QString labelKey(OrderListStatusFilter filter);

} // namespace OrderListStatusFilterStorage

} // namespace quorvalin
