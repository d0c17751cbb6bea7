#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QCoroTask>

#include <optional>

class QQuickItem;

namespace quorvalin {

// Opens a linked screen as a pane beside the order when the window shows the multi-pane
// composition of the orders or offers tab. True means the pane took it and no page is pushed.
namespace OrderDetailCompositionNavigation {

bool tryOpenSourceOfferInComposition(QQuickItem *context, const Offer &offer, const Order &order);
QCoro::Task<bool> tryOpenWorkOrderInComposition(QQuickItem *context, Order order);
QCoro::Task<bool> tryOpenAccountingInComposition(QQuickItem *context, std::optional<FinancialRecord> record, Order order);

// The shell tab that is shown: 1 orders, 0 offers; the others hold no composition of orders.
bool activeTabCanStack(int selectedTab);
bool isDesktop(QQuickItem *context);

} // namespace OrderDetailCompositionNavigation

} // namespace quorvalin
