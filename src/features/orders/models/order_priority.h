#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quorvalin {

// Urgency of an order, stored by its name. Choices list the values in this order.
enum class OrderPriority { urgent, high, normal, low };

namespace OrderPriorityStorage {

inline constexpr std::array<OrderPriority, 4> kAll = {OrderPriority::urgent, OrderPriority::high, OrderPriority::normal,
                                                      OrderPriority::low};

QString storageValue(OrderPriority priority);
// The legacy "onHold" reads as low; otherwise the value of that exact name; anything else, none
// included, reads as normal.
OrderPriority fromStorageValue(const std::optional<QString> &value);
// "order_priority_" and the storage value.
QString labelKey(OrderPriority priority);

} // namespace OrderPriorityStorage

} // namespace quorvalin
