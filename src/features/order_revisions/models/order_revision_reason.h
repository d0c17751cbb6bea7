#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quorvalin {

// Why an approved order is revised. Stored as the value's name.
enum class OrderRevisionReason { assemblySpace, siteConstraint, customerRequest, productionError, other };

namespace OrderRevisionReasonStorage {
// In the order the sales setup offers them.
inline constexpr std::array<OrderRevisionReason, 5> kAll = {OrderRevisionReason::assemblySpace, OrderRevisionReason::siteConstraint,
                                                            OrderRevisionReason::customerRequest, OrderRevisionReason::productionError,
                                                            OrderRevisionReason::other};
QString storageValue(OrderRevisionReason reason);
// The value whose stored text equals the text; otherwise, a missing text included, other.
OrderRevisionReason fromStorageValue(const std::optional<QString> &text);
// "order_revision_reason_" and the stored text.
QString labelKey(OrderRevisionReason reason);
} // namespace OrderRevisionReasonStorage

} // namespace quorvalin
