#pragma once

#include "features/orders/models/order.h"

#include <QString>
#include <QVariantList>

#include <QCoroTask>

#include <optional>
#include <vector>

class QQuickItem;

namespace quorvalin {

inline const QString kOfferLinkedOrdersPickerUrl =
    QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/widgets/OfferLinkedOrdersPickerSheet.qml");

// The text of one order's row: its offer number, " · ", its work-order label.
QString offerLinkedOrderRowLabel(const Order &order);
// The sheet's rows in the given order, as the sheet reads them ({ label }).
QVariantList offerLinkedOrdersPickerRows(const std::vector<Order> &orders);

// An adaptive sheet listing the orders in the given order; the tapped order, or nothing when the
// sheet was cancelled or dismissed. Fails with StateError when context is not shown by a QML engine.
QCoro::Task<std::optional<Order>> showOfferLinkedOrdersPickerSheet(QQuickItem *context, std::vector<Order> orders);

} // namespace quorvalin
