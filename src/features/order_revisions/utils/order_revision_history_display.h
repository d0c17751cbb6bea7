#pragma once

#include "features/order_revisions/models/order_revision.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The texts of a revision's row in the order's revision history.
class OrderRevisionHistoryDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit OrderRevisionHistoryDisplay(QObject *parent = nullptr) : QObject(parent) {}

    // "Revision {revision}".
    static QString title(const OrderRevision &revision);
    // The revision offer's number (or "Rev." and the number padded to two digits), a line
    // break, then the status label.
    static QString historySubtitle(const OrderRevision &revision);

    // The same for a row the order detail lists: { revisionNumber, revisionOfferNumber (may be
    // empty), status (stored text) }.
    Q_INVOKABLE static QString titleOf(const QVariantMap &row);
    Q_INVOKABLE static QString subtitleOf(const QVariantMap &row);
};

} // namespace quorvalin
