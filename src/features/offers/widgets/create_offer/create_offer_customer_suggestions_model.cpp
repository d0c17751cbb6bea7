/*
 * Holds a list of offers with the suggestion lists derived from it, and looks up what to fill in
 * when a company is picked. QML writes through setOfferList, which ends in setOffers; there the
 * three lists are rebuilt before offersChanged goes out, so whoever reads them on the signal gets
 * lists that match the offers.
 */
#include "features/offers/widgets/create_offer/create_offer_customer_suggestions_model.h"

#include "common/utils/contact_phone_number.h"
#include "features/offers/utils/offer_customer_suggestions.h"

#include <optional>
#include <utility>

namespace quorvalin {

void CreateOfferCustomerSuggestionsModel::setOffers(std::vector<Offer> offers)
{
    m_offers = std::move(offers);
    m_customerTitles = OfferCustomerSuggestions::distinctCustomerTitles(m_offers);
    m_addresses = OfferCustomerSuggestions::distinctAddresses(m_offers);
    m_contactNames = OfferCustomerSuggestions::distinctContactNames(m_offers);
    Q_EMIT offersChanged();
}

QVariantList CreateOfferCustomerSuggestionsModel::offerList() const
{
    QVariantList list;
    list.reserve(qsizetype(m_offers.size()));
    for (const Offer &offer : m_offers)
        list.append(QVariant::fromValue(offer));
    return list;
}

void CreateOfferCustomerSuggestionsModel::setOfferList(const QVariantList &offers)
{
    std::vector<Offer> read;
    read.reserve(std::size_t(offers.size()));
    for (const QVariant &entry : offers) {
        // Without this test an entry of another type would be read as a default-made Offer and end
        // up among the suggestions.
        if (entry.canConvert<Offer>())
            read.push_back(entry.value<Offer>());
    }
    setOffers(std::move(read));
}

QVariantMap CreateOfferCustomerSuggestionsModel::fillForCustomerTitle(const QString &customerTitle) const
{
    const std::optional<Offer> latest = OfferCustomerSuggestions::latestOfferForCustomerTitle(m_offers, customerTitle);
    // The map then holds no other key, so a caller has to test found before reading the rest.
    if (!latest)
        return {{QStringLiteral("found"), false}};
    const QString phone = latest->contactPhone().trimmed();
    QString country;
    QString nationalPhone;
    if (!phone.isEmpty()) {
        // The country comes first because the national form is made for that country.
        country = ContactPhoneNumber::resolveCountryForStored(phone);
        nationalPhone = ContactPhoneNumber::formatForNationalInput(phone, country);
    }
    return {{QStringLiteral("found"), true},
            {QStringLiteral("city"), latest->city().trimmed()},
            {QStringLiteral("contactName"), latest->contactName().trimmed()},
            {QStringLiteral("phone"), nationalPhone},
            {QStringLiteral("country"), country}};
}

} // namespace quorvalin
