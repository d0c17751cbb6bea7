#pragma once

#include "features/orders/models/order.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The order for which the configurator page was opened in revision mode. The revision launcher
// makes one with the order; QML may build one from the order's ids.
class RevisionRequestContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString orderId READ orderId WRITE setOrderId NOTIFY orderChanged)
    Q_PROPERTY(QString sourceOfferId READ sourceOfferId WRITE setSourceOfferId NOTIFY orderChanged)
    // Empty: the order has no active source offer.
    Q_PROPERTY(QString activeSourceOfferId READ activeSourceOfferId WRITE setActiveSourceOfferId NOTIFY orderChanged)

public:
    explicit RevisionRequestContext(QObject *parent = nullptr);
    RevisionRequestContext(Order order, QObject *parent = nullptr);

    const Order &order() const { return m_order; }
    void setOrder(Order order);

    QString orderId() const { return m_order.id(); }
    QString sourceOfferId() const { return m_order.sourceOfferId(); }
    QString activeSourceOfferId() const { return m_order.activeSourceOfferId().value_or(QString()); }
    void setOrderId(const QString &id);
    void setSourceOfferId(const QString &id);
    void setActiveSourceOfferId(const QString &id);

Q_SIGNALS:
    void orderChanged();

private:
    Order m_order;
};

} // namespace quorvalin
