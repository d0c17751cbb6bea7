#pragma once

#include "features/orders/utils/order_list_status_filter_selection.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The stored text of a status selection: "all", or the selected names in declaration order
// joined by ",".
namespace OrderListStatusFilterSelectionStorage {

QString storageValue(const OrderListStatusFilterSelection &selection);
// None for nothing stored and for a text that names no selection exactly (the current
// selection then stays).
std::optional<OrderListStatusFilterSelection> fromStorageValue(const std::optional<QString> &text);

} // namespace OrderListStatusFilterSelectionStorage

} // namespace quorvalin
