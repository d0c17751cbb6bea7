#pragma once

#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <optional>

class QQuickItem;

namespace quorvalin {

// Turns the create order page's finished(order) signal, or its going away, into one C++
// signal that a coroutine can await.
class CreateOrderPageResult : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QObject *page);
    bool isDone() const { return m_done; }
    const std::optional<Order> &order() const { return m_order; }

public Q_SLOTS:
    void finish(const QVariant &order);
    void markGone();

Q_SIGNALS:
    void done();

private:
    bool m_done = false;
    std::optional<Order> m_order;
};

// Opens the create order page for an offer on the navigator of the context and completes when
// it closes: with the first created order, or with nothing when the user went back.
class CreateOrderPageRoute {
public:
    inline static const QString kPageUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/orders/pages/create_order/CreateOrderPage.qml");

    static QCoro::Task<std::optional<Order>> open(QQuickItem *context, Offer offer);
};

} // namespace quorvalin
