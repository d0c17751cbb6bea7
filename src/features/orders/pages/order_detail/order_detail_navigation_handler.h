#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QQuickItem;

namespace quorvalin {

class OrderDetailController;

// Where the order detail's links lead: a pane beside the order when the composition shows one,
// else a page pushed on the context's navigator. A context that is gone after a wait opens
// nothing; isMounted tells whether the page is still shown.
namespace OrderDetailNavigationHandler {

QCoro::Task<void> openLinkedOffer(QQuickItem *context, Offer offer, Order order);
QCoro::Task<void> openWorkOrderDetail(QQuickItem *context, Order order);
QCoro::Task<void> openAccountingDetail(QQuickItem *context, std::optional<FinancialRecord> record, Order order);
// The saved offer, or none. A user the rule refuses gets the blocked warning.
QCoro::Task<std::optional<Offer>> openEditCustomerInfo(QQuickItem *context, Offer offer, Order order, std::function<bool()> isMounted);
// True when both steps were confirmed and the order was deleted; it has then left the orders
// list and the caller closes the page.
QCoro::Task<bool> confirmAndDelete(QQuickItem *context, OrderDetailController *controller, std::function<bool()> isMounted);

} // namespace OrderDetailNavigationHandler

} // namespace quorvalin
