#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// Workflow status of a production order, stored by its name.
enum class OrderStatus { pendingApproval, approved, cancelled };

namespace OrderStatusStorage {

QString storageValue(OrderStatus status);
// "approved" and the legacy values "leadTimeDefined", "inProduction", "shipped", "assembled" and
// "completed" read as approved, "cancelled" as cancelled; anything else, none included, as
// pendingApproval. Matching is exact.
OrderStatus fromStorageValue(const std::optional<QString> &value);

} // namespace OrderStatusStorage

} // namespace quorvalin
