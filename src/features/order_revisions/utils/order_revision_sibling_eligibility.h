#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace quorvalin {

// Which other orders of an order's offer may be revised together with it.
namespace OrderRevisionSiblingEligibility {

// The offer an order is built to now: its active source offer, else its source offer.
QString offerKey(const Order &order);
// The candidates other than the order that share its offer key, have no pending revision and
// that the user may revise, by unit index.
QList<Order> eligibleSiblings(const Order &order, const QSet<QString> &pendingOrderIds, const QList<Order> &candidates,
                              const std::optional<AppUser> &user);

} // namespace OrderRevisionSiblingEligibility

} // namespace quorvalin
