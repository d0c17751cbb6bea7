#pragma once

#include "features/orders/models/order.h"
#include "features/orders/models/order_list_badge_kind.h"

#include <QColor>

namespace quorvalin {

struct OrderListBadgeColors {
    QColor fill;
    QColor text;

    bool operator==(const OrderListBadgeColors &other) const = default;
};

// The state of an order's status badge and the colours of the on-hold badge.
namespace OrderListStatusBadgeStyle {

// The first that holds: cancelled, on hold, pending approval, every stage done, in production,
// else approved.
OrderListBadgeKind kind(const Order &order);
// Only the on-hold badge has colours of its own.
OrderListBadgeColors colorsForKind(bool isDark);

} // namespace OrderListStatusBadgeStyle

} // namespace quorvalin
