#pragma once

#include "features/orders/models/order.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The leading work-order badge of list rows.
struct OrderWorkOrderBadge {
    QString number;
    // "Rev.N" from the first revision on.
    std::optional<QString> revisionLine;

    bool operator==(const OrderWorkOrderBadge &other) const = default;
};

// The work-order label of an order in its four forms.
namespace OrderWorkOrderDisplay {

// "Unassigned", the number, or "3000 (Rev.2)".
QString localizedLabel(const Order &order);
// "Work Order: …".
QString listLabel(const Order &order);
std::optional<OrderWorkOrderBadge> listLeadingBadge(const Order &order);
// The number, else the order id.
QString fileNameToken(const Order &order);

} // namespace OrderWorkOrderDisplay

} // namespace quorvalin
