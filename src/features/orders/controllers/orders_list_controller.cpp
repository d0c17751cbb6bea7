// STUB: owned by the list engineer, who replaces this file whole.
#include "features/orders/controllers/orders_list_controller.h"

namespace quorvalin {

OrdersListController::OrdersListController(QObject *parent) : QObject(parent) {}

OrdersListController &OrdersListController::instance()
{
    static OrdersListController *controller = new OrdersListController();
    return *controller;
}

QCoro::Task<void> OrdersListController::startWatching() { co_return; }
QCoro::Task<void> OrdersListController::loadOrders() { co_return; }
QCoro::Task<void> OrdersListController::reset() { co_return; }
void OrdersListController::replaceOrderInCache(const Order &) {}
void OrdersListController::removeFromCache(const QString &) {}
void OrdersListController::selectOrderForComposition(const QString &) {}
void OrdersListController::setLinkedFinancialRecord(std::optional<FinancialRecord>) {}
void OrdersListController::setLinkedSourceOffer(std::optional<Offer>) {}
void OrdersListController::pushCompositionLinkedPane(OrdersDesktopExtendedPane, bool) {}

} // namespace quorvalin
