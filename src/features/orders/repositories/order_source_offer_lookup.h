#pragma once

#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>

#include <vector>

namespace quorvalin {

// The orders of an offer: made from it or governed by it now.
namespace OrderSourceOfferLookup {

// The orders whose source offer is the offer, then those whose active source offer is it (each
// id once), by unit index. Failures reach the caller.
QCoro::Task<std::vector<Order>> loadOrdersForOffer(QString offerId);

} // namespace OrderSourceOfferLookup

} // namespace quorvalin
