#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <QCoroTask>

#include <functional>

class QQuickItem;

namespace quorvalin {

// Where the offer screens open the order pages. Orders build on offers, so the orders feature
// registers its openers at start-up; until then opening says so in one debug line and completes.
namespace OfferOrderPageRoute {

// Completes when the order creation page for the offer has closed.
using CreateOrderOpener = std::function<QCoro::Task<void>(QQuickItem *, Offer)>;
// Completes when the order's page has closed.
using OrderDetailOpener = std::function<QCoro::Task<void>(QQuickItem *, Order)>;

void setOpeners(CreateOrderOpener createOrder, OrderDetailOpener orderDetail);
// Forgets the registered openers (tests).
void clear();
QCoro::Task<void> openCreateOrder(QQuickItem *context, Offer offer);
QCoro::Task<void> openOrderDetail(QQuickItem *context, Order order);

} // namespace OfferOrderPageRoute

} // namespace quorvalin
