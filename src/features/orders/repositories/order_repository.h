#pragma once

#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// The company's production orders, in the cloud with a local copy or only locally.
class OrderRepository {
public:
    virtual ~OrderRepository() = default;

    // None when the order exists nowhere. A cloud read that fails or finds nothing answers from
    // the local copy.
    virtual QCoro::Task<std::optional<Order>> getOrderById(QString orderId) = 0;
    // Replaces the order's grant list and nothing else. In the cloud the order must exist (a
    // missing one fails the update), and a local copy of it follows; locally a missing order is
    // left alone.
    virtual QCoro::Task<void> updateVisibleToUserIds(QString orderId, QStringList ids) = 0;
};

} // namespace quorvalin
