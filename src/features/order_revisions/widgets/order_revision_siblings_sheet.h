#pragma once

#include "features/order_revisions/models/order_revision_siblings_selection.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace quorvalin {

// Asks which other orders of the offer are revised with the order; none when cancelled or
// dismissed.
QCoro::Task<std::optional<OrderRevisionSiblingsSelection>> showOrderRevisionSiblingsSheet(QQuickItem *context, QList<Order> siblings);

// The sheet's rows and answer, for the function above and for QML.
class OrderRevisionSiblingsSheet : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OrderRevisionSiblingsSheets)
    QML_SINGLETON

public:
    inline static const QString kSheetUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/order_revisions/widgets/OrderRevisionSiblingsSheet.qml");

    explicit OrderRevisionSiblingsSheet(QObject *parent = nullptr) : QObject(parent) {}

    // { id, label } per order: source offer number, work order label and volume in m³.
    static QVariantList rowsFor(const QList<Order> &siblings, const QString &numberLang);
    // The ticked orders in the sheet's order; none for a cancelled or dismissed sheet.
    static std::optional<OrderRevisionSiblingsSelection> selectionFrom(const QVariant &result, const QList<Order> &siblings);

    // rows as rowsFor gives them.
    Q_INVOKABLE QObject *show(QQuickItem *context, const QVariantList &rows);
};

} // namespace quorvalin
