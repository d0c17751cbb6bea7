#pragma once

#include <QString>

#include <array>
#include <optional>

namespace quorvalin {

// Why an order is on hold, stored by its name. The hold sheet offers the values in this order.
enum class OrderHoldReason { assemblySiteNotReady, customerWantsLaterAssembly, paymentNotMade, other };

namespace OrderHoldReasonStorage {

inline constexpr std::array<OrderHoldReason, 4> kAll = {OrderHoldReason::assemblySiteNotReady,
                                                        OrderHoldReason::customerWantsLaterAssembly,
                                                        OrderHoldReason::paymentNotMade, OrderHoldReason::other};

QString storageValue(OrderHoldReason reason);
// The value of that exact name; anything else reads as other.
OrderHoldReason fromStorageValue(const QString &value);

} // namespace OrderHoldReasonStorage

// The texts of a hold reason.
namespace OrderHoldDisplay {

// "order_hold_reason_" and the storage value.
QString reasonLabelKey(OrderHoldReason reason);
// That key translated in the interface language.
QString reasonLabel(OrderHoldReason reason);

} // namespace OrderHoldDisplay

} // namespace quorvalin
