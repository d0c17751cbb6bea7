#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The order badge rules for QML: each takes an order (a QVariant holding an Order); anything
// else gives an empty answer.
class OrderListBadges : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The status chip's text.
    Q_INVOKABLE static QString label(const QVariant &order);
    // A MosaroOrderStatusVariant.
    Q_INVOKABLE static int variant(const QVariant &order);
    // An OrderListBadgeKind.
    Q_INVOKABLE static int kind(const QVariant &order);
    // "" without the badge.
    Q_INVOKABLE static QString assemblyLabel(const QVariant &order, const QString &numberLanguage);
    Q_INVOKABLE static bool showsRevised(const QVariant &order, const QStringList &revisedOrderIds);
    // {number, revisionLine} ("" without a revision), or an empty map without a work-order number.
    Q_INVOKABLE static QVariantMap workOrderBadge(const QVariant &order);
    // {fill, text}.
    Q_INVOKABLE static QVariantMap onHoldColors(bool isDark);
    Q_INVOKABLE static QVariantMap workOrderColors(bool isDark);
    // The volume with exactly two decimals in the number language.
    Q_INVOKABLE static QString volumeText(const QVariant &order, const QString &numberLanguage);
    // The priority chip's text, "" when the order shows none; urgent gives the red variant.
    Q_INVOKABLE static QString priorityLabel(const QVariant &order);
    Q_INVOKABLE static bool isUrgent(const QVariant &order);
};

} // namespace quorvalin
