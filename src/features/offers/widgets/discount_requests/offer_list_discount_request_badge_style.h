#pragma once

#include "features/offers/models/discount_request_status.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The colours and label of the discount-request status chip.
//   QML: OfferListDiscountRequestBadgeStyle.background(isDark, status), .text(...), .labelKey(status)
// where status is the int of DiscountRequestListBadgeStatus.
class OfferListDiscountRequestBadgeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Colors {
        QColor background;
        QColor text;
    };

    explicit OfferListDiscountRequestBadgeStyle(QObject *parent = nullptr) : QObject(parent) {}

    static Colors colors(bool isDark, DiscountRequestListBadgeStatus status);
    static QString labelKey(DiscountRequestListBadgeStatus status);

    // An int outside the enumeration reads as pending.
    Q_INVOKABLE static QColor background(bool isDark, int status);
    Q_INVOKABLE static QColor text(bool isDark, int status);
    Q_INVOKABLE static QString labelKey(int status);
    static DiscountRequestListBadgeStatus statusOf(int status);
};

} // namespace quorvalin
