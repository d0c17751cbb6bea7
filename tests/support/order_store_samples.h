/*
 * Builds a fully filled sample order that a test can adjust before it is made, and reduces a list
 * of orders to their ids for comparison.
 */
#pragma once

#include "features/orders/models/order.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace quorvalin::test {

// An order as creation makes one for unit 1 of offer "18F2A3C4B10", created by "u1", pending
// approval; the case changes what it needs.
inline Order storeSampleOrder(const QString &id, const std::function<void(Order::Fields &)> &edit = {})
{
    Order::Fields fields;
    fields.id = id;
    fields.sourceOfferId = QStringLiteral("18F2A3C4B10");
    fields.sourceOfferNumber = QStringLiteral("18F2A3C4B10");
    fields.sourceOfferDate = LocalDateTime(2024, 5, 16, 15, 2, 0, 0);
    fields.customerTitle = QStringLiteral("Işık Su Deposu Ltd.");
    fields.city = QStringLiteral("İzmir");
    fields.contactName = QStringLiteral("Ayşe Yılmaz");
    fields.contactPhone = QStringLiteral("+905320000000");
    fields.aFull = 4;
    fields.bFull = 3;
    fields.hFull = 2;
    fields.volume = 12.0;
    fields.material = QStringLiteral("Pregalvanized Steel");
    fields.createdAt = LocalDateTime(2024, 5, 17, 9, 41, 7, 250);
    fields.createdByUserId = QStringLiteral("u1");
    fields.status = OrderStatus::pendingApproval;
    // Runs after the defaults are set and before the order is made, so the test can override any
    // of them, the id included. An empty function leaves the sample as it is.
    if (edit)
        edit(fields);
    return Order(std::move(fields));
}

// Sequence and duplicates are kept, so comparing the result also checks how the orders are sorted.
inline QStringList storeOrderIds(const std::vector<Order> &orders)
{
    QStringList ids;
    for (const Order &order : orders)
        ids.append(order.id());
    return ids;
}

} // namespace quorvalin::test
