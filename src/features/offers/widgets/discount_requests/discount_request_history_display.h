#pragma once

#include "features/offers/models/discount_request.h"

#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace quorvalin {

// What the discount request history and the pending banner show of requests. Labels stay keys,
// so that QML translates them in the current language.
//   QML: DiscountRequestHistoryDisplay.entries(requests, numberLanguage, nameResolver)
// with requests a list of DiscountRequest values and nameResolver a function(userId) -> name.
class DiscountRequestHistoryDisplay : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Row {
        QString labelKey;
        QString value;

        bool operator==(const Row &) const = default;
    };
    using NameResolver = std::function<QString(const QString &userId)>;

    explicit DiscountRequestHistoryDisplay(QObject *parent = nullptr) : QObject(parent) {}

    // The rows of one entry card by its status (requester and manager for every status; then
    // acceptance date, acceptor and reason, or reason, rejection date, rejecter and rejection
    // reason). Missing dates and blank reasons show "-".
    static std::vector<Row> rowsFor(const DiscountRequest &request, const QString &numberLanguage, const NameResolver &nameOf);
    // The nine labels every card's label column is measured over.
    Q_INVOKABLE static QStringList allLabelKeys();
    // Ordinals show from two cards on; card i of n carries n - i.
    static bool showsOrdinals(int count) { return count > 1; }
    static int ordinalAt(int index, int count) { return count - index; }
    // "03/05/2024 09:07" for "en", "05.03.2024 09:07" otherwise, in the time's own zone.
    static QString formatDateTime(const QDateTime &dateTime, const QString &numberLanguage);

    // One map per request: { ordinal, showsOrdinal, badgeStatus (int), requestedAtText,
    // rows: [{ labelKey, value }] }. Entries that hold no DiscountRequest are left out.
    Q_INVOKABLE QVariantList entries(const QVariantList &requests, const QString &numberLanguage, const QJSValue &nameResolver) const;
    // The request's reason; empty for anything that is not a DiscountRequest.
    Q_INVOKABLE static QString reasonOf(const QVariant &request);
    Q_INVOKABLE static bool isRequest(const QVariant &request);
};

} // namespace quorvalin
