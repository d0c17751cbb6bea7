#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_priority.h"

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class QJSEngine;
class QQmlEngine;

namespace quorvalin {

class CreateOrderCollaborators;

// Turns an offer into production orders, one per free tank unit, and holds whether a
// submission runs (the create order page blocks its controls and back navigation meanwhile).
// One per process; QML reaches the same object.
class CreateOrderController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged BINDABLE bindableIsSubmitting)

public:
    static CreateOrderController &instance();
    static CreateOrderController *create(QQmlEngine *, QJSEngine *);

    bool isSubmitting() const { return m_isSubmitting.value(); }
    void setSubmitting(bool value) { m_isSubmitting = value; }
    QBindable<bool> bindableIsSubmitting() { return &m_isSubmitting; }

    // False without a user; else the user may create orders, no discount request of the offer
    // is pending, and a unit of the offer is still free.
    static bool canCreateFromOffer(const std::vector<Order> &ordersOfOffer, const Offer &offer,
                                   const std::optional<DiscountRequest> &pendingRequest, const std::optional<AppUser> &user);
    // The offer with a captured contact stored on it before any order is written; the offer
    // unchanged (nothing written) when it lacks nothing or nothing new was entered.
    static QCoro::Task<Offer> prepareOfferForOrderCreation(QString contactName, QString contactPhone, Offer offer);
    // One new order per free unit, ascending, not yet stored; empty when no unit is free.
    static std::vector<Order> buildOrdersFromOffer(const std::vector<Order> &ordersOfOffer, const Offer &offer,
                                                   OrderPriority priority, const QString &specialNotes);
    static std::vector<Order> buildOrdersFromOffer(CreateOrderCollaborators &collaborators,
                                                   const std::vector<Order> &ordersOfOffer, const Offer &offer,
                                                   OrderPriority priority, const QString &specialNotes);
    // Builds the orders again from the offer's orders as stored at the commit (merged over the
    // known ones) and writes them in one transaction: all or none, no unit taken twice. The
    // written orders.
    static QCoro::Task<std::vector<Order>> saveOrders(std::vector<Order> knownOrders, Offer offer, OrderPriority priority,
                                                      QString specialNotes);
    // Error keys, or none.
    static std::optional<QString> validateRequiredContactName(const std::optional<QString> &text);
    static std::optional<QString> validateRequiredPhone(const std::optional<QString> &text, const QString &country);

Q_SIGNALS:
    void isSubmittingChanged();

private:
    // No public default constructor: QML would make a second controller with it.
    CreateOrderController() = default;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(CreateOrderController, bool, m_isSubmitting, false,
                                         &CreateOrderController::isSubmittingChanged)
};

} // namespace quorvalin
