#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// The ways into a revision of an approved order. Each step after a wait goes on only while the
// calling view is mounted; a permission that does not hold ends it without a message, and a
// failed read reaches the caller.
namespace OrderRevisionLauncher {

// Loads the order into the shared configurator and opens the configurator in revision-request
// mode; completes when that page has closed. Nothing opens for an order that may not be revised.
QCoro::Task<void> launchRevisionRequest(QQuickItem *context, Order order);
// Leads a pending revision through the sales setup page into the price adjustment page in
// revision mode, for the order's current offer; completes when the last page shown has closed.
QCoro::Task<void> launchSalesOffer(QQuickItem *context, Order order, Offer offer, OrderRevision revision);

} // namespace OrderRevisionLauncher

} // namespace quorvalin
