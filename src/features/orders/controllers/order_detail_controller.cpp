// STUB: owned by the workflow engineer, who replaces this file whole.
#include "features/orders/controllers/order_detail_controller.h"

namespace quorvalin {

OrderDetailController::OrderDetailController(Order order, OrderUpdated onOrderUpdated, QObject *parent)
    : QObject(parent), m_order(std::move(order)), m_onOrderUpdated(std::move(onOrderUpdated))
{
}

OrderDetailController::~OrderDetailController() = default;

QVariant OrderDetailController::linkedOfferValue() const
{
    return m_linkedOffer ? QVariant::fromValue(*m_linkedOffer) : QVariant();
}

void OrderDetailController::replaceOrder(const Order &order)
{
    m_order = order;
    emit orderChanged();
    if (m_onOrderUpdated)
        m_onOrderUpdated(order);
}

void OrderDetailController::replaceLinkedOffer(std::optional<Offer> offer)
{
    m_linkedOffer = std::move(offer);
    emit linkedOfferChanged();
}

QCoro::Task<void> OrderDetailController::loadLinkedOffer() { co_return; }
QCoro::Task<std::optional<Order>> OrderDetailController::approveOrder(std::optional<Offer>) { co_return std::nullopt; }
QCoro::Task<std::optional<Order>> OrderDetailController::rejectOrder(QString) { co_return std::nullopt; }
QCoro::Task<std::optional<Order>> OrderDetailController::cancelOrder() { co_return std::nullopt; }
QCoro::Task<std::optional<Order>> OrderDetailController::reactivateOrder() { co_return std::nullopt; }
QCoro::Task<std::optional<Order>> OrderDetailController::setOnHold(std::optional<QString>, OrderHoldReason) { co_return std::nullopt; }
QCoro::Task<std::optional<Order>> OrderDetailController::clearOnHold() { co_return std::nullopt; }
QCoro::Task<std::optional<Order>> OrderDetailController::completeProductionStage(std::optional<QString>) { co_return std::nullopt; }
QCoro::Task<std::optional<Order>> OrderDetailController::revertLastProductionStage() { co_return std::nullopt; }
QCoro::Task<std::optional<Order>> OrderDetailController::setPlannedAssemblyDate(QDate) { co_return std::nullopt; }
QCoro::Task<std::optional<Order>> OrderDetailController::clearPlannedAssemblyDate() { co_return std::nullopt; }
QCoro::Task<bool> OrderDetailController::deleteOrder() { co_return false; }

} // namespace quorvalin
