#pragma once

#include "features/orders/models/order.h"

#include <QSet>
#include <QString>

namespace quorvalin {

namespace OrderListRevisedBadgeDisplay {

// An active revision, or any revision record of the order.
bool showsBadge(const Order &order, const QSet<QString> &revisedOrderIds);

} // namespace OrderListRevisedBadgeDisplay

} // namespace quorvalin
