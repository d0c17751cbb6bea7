#pragma once

#include "features/offers/models/offer.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <QCoroTask>

#include <optional>

class QQuickItem;

namespace quorvalin {

// Turns the customer edit page's finished(offer) signal, or its going away, into one C++
// signal that a coroutine can await.
class EditOfferCustomerPageResult : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QObject *page);
    bool isDone() const { return m_done; }
    const std::optional<Offer> &offer() const { return m_offer; }

public Q_SLOTS:
    void finish(const QVariant &offer);
    void markGone();

Q_SIGNALS:
    void done();

private:
    bool m_done = false;
    std::optional<Offer> m_offer;
};

// Opens the customer edit page for an offer on the navigator of the context and completes
// with the saved offer, or with nothing when the user goes back.
class EditOfferCustomerPageRoute {
public:
    inline static const QString kPageUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/pages/edit_offer_customer/EditOfferCustomerPage.qml");

    static QCoro::Task<std::optional<Offer>> push(QQuickItem *context, Offer offer, bool requireContactDetails);
};

} // namespace quorvalin
