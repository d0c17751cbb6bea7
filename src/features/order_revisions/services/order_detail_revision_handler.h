#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QQuickItem;

namespace quorvalin {

class OrderDetailController;

// Opens a revision from the order detail: its pending revision, or one picked from its history.
// A revision page that closes with an order makes it the controller's order and the callback
// hears it; that order is the result. Failed reads reach the caller.
namespace OrderDetailRevisionHandler {

using OrderUpdated = std::function<void(const Order &)>;

// With the right to create the revision offer, runs its sales setup and pricing and reloads the
// controller's linked offer (no result); otherwise opens the revision page.
QCoro::Task<std::optional<Order>> openPendingRevision(QQuickItem *context, OrderDetailController *controller, OrderUpdated onOrderUpdated,
                                                      OrderRevision revision);
// The revision page, which may start the revision offer for the linked offer from there.
QCoro::Task<std::optional<Order>> openRevisionFromHistory(QQuickItem *context, OrderDetailController *controller,
                                                          std::optional<Offer> linkedOffer, OrderUpdated onOrderUpdated, Order order,
                                                          OrderRevision revision);

// Puts the revision request, the pending revision and the history taps into the order detail's
// optional services; its document screens stay as they are.
void install();

} // namespace OrderDetailRevisionHandler

} // namespace quorvalin
