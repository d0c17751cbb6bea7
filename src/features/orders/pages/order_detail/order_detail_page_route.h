#pragma once

#include "features/orders/models/order.h"

#include <QCoroTask>

#include <functional>

class QQuickItem;

namespace quorvalin {

// Opens the order detail page from the orders list, an offer's linked orders, the assembly plan
// or a notification.
namespace OrderDetailPageRoute {

using OrderUpdated = std::function<void(const Order &)>;

// Pushes the page for the order; onOrderUpdated hears every copy the page saves (the caller
// replaces its own). allowLinkedOfferShortcut is off where the page is opened from the offer.
// Completes when the page has closed.
QCoro::Task<void> open(QQuickItem *context, Order order, OrderUpdated onOrderUpdated, bool allowLinkedOfferShortcut);

} // namespace OrderDetailPageRoute

} // namespace quorvalin
