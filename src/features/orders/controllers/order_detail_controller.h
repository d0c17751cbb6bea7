#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_hold_reason.h"
#include "features/orders/repositories/order_repository.h"

#include <QCoroTask>
#include <QStringList>
#include <QDate>
#include <QObject>
#include <QProperty>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace quorvalin {

class OfferRepository;

// What the controller works with; each empty member takes the application's own.
struct OrderDetailControllerDependencies {
    std::function<OrderRepository *()> orderRepository = {};
    std::function<OfferRepository *()> offerRepository = {};
    // The signed-in member.
    std::function<std::optional<AppUser>()> currentUser = {};
    // The company's production stage labels as they stand now.
    std::function<QStringList()> productionStages = {};
};

// The one place where an existing order changes. Each operation checks its rule, writes the
// changed order in a transaction that checks the rule again on the stored order, and publishes
// what was stored: `order` takes it and onOrderUpdated hears it. Operations give the stored
// order, or none when the rule refused or nothing was written.
class OrderDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the order detail page in C++")
    Q_PROPERTY(QVariant order READ orderValue NOTIFY orderChanged)
    Q_PROPERTY(QVariant linkedOffer READ linkedOfferValue NOTIFY linkedOfferChanged)
    Q_PROPERTY(bool hasLinkedOffer READ hasLinkedOffer NOTIFY linkedOfferChanged)
    Q_PROPERTY(bool isUpdatingStages READ isUpdatingStages NOTIFY isUpdatingStagesChanged BINDABLE bindableIsUpdatingStages)
    Q_PROPERTY(bool isApproving READ isApproving NOTIFY isApprovingChanged BINDABLE bindableIsApproving)

public:
    using OrderUpdated = std::function<void(const Order &)>;

    explicit OrderDetailController(Order order, OrderUpdated onOrderUpdated = {}, QObject *parent = nullptr);
    OrderDetailController(Order order, OrderUpdated onOrderUpdated, OrderDetailControllerDependencies dependencies,
                          QObject *parent = nullptr);
    ~OrderDetailController() override;

    const Order &order() const { return m_order; }
    const std::optional<Offer> &linkedOffer() const { return m_linkedOffer; }
    bool hasLinkedOffer() const { return m_linkedOffer.has_value(); }
    bool isUpdatingStages() const { return m_isUpdatingStages; }
    bool isApproving() const { return m_isApproving; }
    QBindable<bool> bindableIsUpdatingStages() { return &m_isUpdatingStages; }
    QBindable<bool> bindableIsApproving() { return &m_isApproving; }
    QVariant orderValue() const { return QVariant::fromValue(m_order); }
    QVariant linkedOfferValue() const;

    // Replaces the order without writing (a copy saved elsewhere, such as new grants or a
    // customer edit); onOrderUpdated hears it.
    void replaceOrder(const Order &order);
    void replaceLinkedOffer(std::optional<Offer> offer);

    // The governing offer: the active source offer when set, else the source offer.
    QCoro::Task<void> loadLinkedOffer();
    QCoro::Task<std::optional<Order>> approveOrder(std::optional<Offer> offer);
    QCoro::Task<std::optional<Order>> rejectOrder(QString reason);
    QCoro::Task<std::optional<Order>> cancelOrder();
    QCoro::Task<std::optional<Order>> reactivateOrder();
    QCoro::Task<std::optional<Order>> setOnHold(std::optional<QString> notes, OrderHoldReason reason);
    QCoro::Task<std::optional<Order>> clearOnHold();
    QCoro::Task<std::optional<Order>> completeProductionStage(std::optional<QString> notes);
    QCoro::Task<std::optional<Order>> revertLastProductionStage();
    // The picked calendar day; a multi-day assembly moves as a block starting on it.
    QCoro::Task<std::optional<Order>> setPlannedAssemblyDate(QDate date);
    QCoro::Task<std::optional<Order>> clearPlannedAssemblyDate();
    // False when the rule refused.
    QCoro::Task<bool> deleteOrder();

    // Reasons and notes longer than this are refused.
    static constexpr int kMaxTextLength = 9999;

signals:
    void orderChanged();
    void linkedOfferChanged();
    void isUpdatingStagesChanged();
    void isApprovingChanged();

private:
    QCoro::Task<std::optional<Offer>> resolveSourceOffer();
    QCoro::Task<std::optional<Order>> persistChange(bool needsWorkOrderNumber, OrderChangeBuilder build);
    void publish(const Order &order);
    OrderRepository &orderRepository() const;

    Order m_order;
    OrderDetailControllerDependencies m_dependencies;
    std::optional<Offer> m_linkedOffer;
    OrderUpdated m_onOrderUpdated;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderDetailController, bool, m_isUpdatingStages, false,
                                         &OrderDetailController::isUpdatingStagesChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrderDetailController, bool, m_isApproving, false,
                                         &OrderDetailController::isApprovingChanged)
};

} // namespace quorvalin
