#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quorvalin {

// Who bears the shipping and assembly cost of a revision. Only a customer-borne cost reaches the
// revision offer. Stored as the value's name.
enum class OrderRevisionOperationalCostBearer { customer, manufacturer, thirdParty };

namespace OrderRevisionOperationalCostBearerStorage {
inline constexpr std::array<OrderRevisionOperationalCostBearer, 3> kAll = {
    OrderRevisionOperationalCostBearer::customer, OrderRevisionOperationalCostBearer::manufacturer,
    OrderRevisionOperationalCostBearer::thirdParty};
QString storageValue(OrderRevisionOperationalCostBearer bearer);
// The value whose stored text equals the text; otherwise customer.
OrderRevisionOperationalCostBearer fromStorageValue(const std::optional<QString> &text);
// "order_revision_cost_bearer_" and the stored text.
QString labelKey(OrderRevisionOperationalCostBearer bearer);
} // namespace OrderRevisionOperationalCostBearerStorage

} // namespace quorvalin
