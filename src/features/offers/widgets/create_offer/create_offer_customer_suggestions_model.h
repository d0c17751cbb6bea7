#pragma once

#include "features/offers/models/offer.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvalin {

// The customer suggestions of the customer card, from the offers it is given: distinct
// company names, addresses and contact names, newest first, each list made once per change of
// the offers.
class CreateOfferCustomerSuggestionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Offers as QVariant<Offer> entries (other entries are skipped).
    Q_PROPERTY(QVariantList offers READ offerList WRITE setOfferList NOTIFY offersChanged)
    Q_PROPERTY(QStringList customerTitles READ customerTitles NOTIFY offersChanged)
    Q_PROPERTY(QStringList addresses READ addresses NOTIFY offersChanged)
    Q_PROPERTY(QStringList contactNames READ contactNames NOTIFY offersChanged)

public:
    using QObject::QObject;

    void setOffers(std::vector<Offer> offers);
    const std::vector<Offer> &offers() const { return m_offers; }
    QVariantList offerList() const;
    void setOfferList(const QVariantList &offers);

    QStringList customerTitles() const { return m_customerTitles; }
    QStringList addresses() const { return m_addresses; }
    QStringList contactNames() const { return m_contactNames; }

    // What picking a company fills in, from its newest offer: { found, city, contactName,
    // phone (national form, empty when none), country (empty when no phone) }.
    Q_INVOKABLE QVariantMap fillForCustomerTitle(const QString &customerTitle) const;

Q_SIGNALS:
    void offersChanged();

private:
    std::vector<Offer> m_offers;
    QStringList m_customerTitles;
    QStringList m_addresses;
    QStringList m_contactNames;
};

} // namespace quorvalin
