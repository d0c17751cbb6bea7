#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"
#include "features/orders/models/orders_desktop_extended_pane.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

namespace quorvalin {

// The one process-wide state of the orders tab: the live list of the orders the signed-in user
// may see, its filters and search, and the desktop composition beside it.
class OrdersListController : public QObject {
    Q_OBJECT

public:
    static OrdersListController &instance();

    // Completes when the orders watch has delivered its first list or failed.
    QCoro::Task<void> startWatching();
    // One reload from the repositories (after new orders were saved).
    QCoro::Task<void> loadOrders();
    // Stops everything bound to the user (sign-out).
    QCoro::Task<void> reset();
    // Replaces the cached copy of an order; an order the list does not hold is not added.
    void replaceOrderInCache(const Order &order);
    // Drops the order; a selected order is unselected.
    void removeFromCache(const QString &orderId);

    // The composition beside the list: the selected order and the panes linked to it.
    void selectOrderForComposition(const QString &orderId);
    void setLinkedFinancialRecord(std::optional<FinancialRecord> record);
    void setLinkedSourceOffer(std::optional<Offer> offer);
    void pushCompositionLinkedPane(OrdersDesktopExtendedPane pane, bool isDesktop);

private:
    explicit OrdersListController(QObject *parent = nullptr);
};

} // namespace quorvalin
