#pragma once

#include "features/offers/pages/create_offer/create_offer_page_services.h"
#include "support/create_offer_page_fakes.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace quorvalin::test {

// The create offer page over fakes (CreateOfferPageServices): an allocator that answers
// "19A2B3C4D5E", a store of offers by id and three earlier customers for the suggestions. QML:
// reset("sales" | "manager" | "none"), then push the page.
class CreateOfferPageTestDriver : public QObject {
    Q_OBJECT

public:
    ~CreateOfferPageTestDriver() override { CreateOfferPageServices::setCurrent(nullptr); }

    Q_INVOKABLE void reset(const QString &role)
    {
        m_fake = std::make_shared<FakeCreateOfferPageServices>();
        if (role == QLatin1String("sales"))
            m_fake->user = member().copyWith({.createQuotes = true});
        else if (role == QLatin1String("manager"))
            m_fake->user = member().copyWith({.isManager = true, .createQuotes = true});
        m_fake->suggestionOffers = {
            earlierOffer(QStringLiteral("E2"), QDate(2025, 2, 10), QStringLiteral("Beta Yapı"), QStringLiteral("Eskişehir"),
                         QStringLiteral("Deniz Kaya"), QString()),
            earlierOffer(QStringLiteral("E1"), QDate(2025, 1, 10), QStringLiteral("Beta Yapı"), QStringLiteral("Bursa"),
                         QStringLiteral("Can Demir"), QStringLiteral("+905551112233")),
            earlierOffer(QStringLiteral("E3"), QDate(2025, 2, 20), QStringLiteral("Berk Su Depoları"), QStringLiteral("İzmir"),
                         QStringLiteral("Ece Ak"), QStringLiteral("+4915112345678")),
        };
        CreateOfferPageServices::setCurrent(m_fake);
    }
    Q_INVOKABLE void failSaves(int count) { m_fake->failingSaves = count; }
    Q_INVOKABLE void failNumbers(int count) { m_fake->failingNumberCalls = count; }
    Q_INVOKABLE void holdNumber() { m_fake->numberHold = std::make_shared<CreateOfferHeldStep>(); }
    Q_INVOKABLE void releaseNumber()
    {
        if (m_fake->numberHold)
            m_fake->numberHold->open();
    }
    Q_INVOKABLE void holdPreview() { m_fake->previewHold = std::make_shared<CreateOfferHeldStep>(); }
    Q_INVOKABLE void releasePreview()
    {
        if (m_fake->previewHold)
            m_fake->previewHold->open();
    }
    Q_INVOKABLE void setCurrencyAtOpen(const QString &currency) { m_fake->currencyAtOpen = currency; }
    Q_INVOKABLE int numberCalls() const { return m_fake->numberCalls; }
    Q_INVOKABLE int saveCalls() const { return m_fake->saveCalls; }
    Q_INVOKABLE QStringList storedIds() const { return m_fake->storedIds(); }
    Q_INVOKABLE int previewCount() const { return int(m_fake->previews.size()); }
    Q_INVOKABLE int builtCount() const { return int(m_fake->built.size()); }
    Q_INVOKABLE int exclusionResets() const { return m_fake->exclusionResets; }
    Q_INVOKABLE void closeSheetsWithoutSending() { m_fake->sheetSends = false; }
    Q_INVOKABLE int sheetsShown() const { return m_fake->sheetsShown; }
    // The offer ids of the requests sent.
    Q_INVOKABLE QStringList requestOfferIds() const
    {
        QStringList ids;
        for (const DiscountRequest &request : m_fake->requests)
            ids.append(request.offerId());
        return ids;
    }
    Q_INVOKABLE int detailsOpened() const { return int(m_fake->detailsOpened.size()); }
    Q_INVOKABLE QStringList displayCurrencies() const { return m_fake->displayCurrencies; }
    Q_INVOKABLE QStringList savedCountries() const { return m_fake->savedCountries; }
    Q_INVOKABLE QStringList snackBarTexts() const
    {
        QStringList texts;
        for (const auto &entry : m_fake->snackBars)
            texts.append(entry.first);
        return texts;
    }
    // The last offer input the page built: { customerTitle, quantity, currency, contactPhone, offerNumber }.
    Q_INVOKABLE QVariantMap lastBuilt() const
    {
        if (m_fake->built.empty())
            return {};
        const CreateOfferController::OfferInput &input = m_fake->built.back();
        return {{QStringLiteral("customerTitle"), input.customerTitle},
                {QStringLiteral("quantity"), qlonglong(input.quantity)},
                {QStringLiteral("currency"), input.currency},
                {QStringLiteral("contactPhone"), input.contactPhone},
                {QStringLiteral("offerNumber"), input.offerNumber},
                {QStringLiteral("isVatFree"), input.isVatFree}};
    }

private:
    static AppUser member() { return AppUser(QStringLiteral("member-1"), QStringLiteral("Mina"), QStringLiteral("mina@firma.test")); }

    static Offer earlierOffer(const QString &id, const QDate &day, const QString &title, const QString &city, const QString &contact,
                              const QString &phone)
    {
        Offer::Fields fields;
        fields.id = id;
        fields.offerNumber = id;
        fields.date = QDateTime(day, QTime(10, 0));
        fields.customerTitle = title;
        fields.city = city;
        fields.contactName = contact;
        fields.contactPhone = phone;
        fields.currency = QStringLiteral("TL");
        return Offer(fields);
    }

    std::shared_ptr<FakeCreateOfferPageServices> m_fake = std::make_shared<FakeCreateOfferPageServices>();
};

} // namespace quorvalin::test
