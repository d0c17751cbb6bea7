#pragma once

#include "features/offers/pages/create_offer/create_offer_page_services.h"
#include "platform/errors/state_error.h"

#include <QFuture>
#include <QPromise>
#include <QString>
#include <QStringList>

#include <QCoroFuture>
#include <QCoroTimer>

#include <chrono>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace quorvalin::test {

// A wait that a test opens by hand.
class CreateOfferHeldStep {
public:
    CreateOfferHeldStep() { m_promise.start(); }
    ~CreateOfferHeldStep() { open(); }
    CreateOfferHeldStep(const CreateOfferHeldStep &) = delete;
    CreateOfferHeldStep &operator=(const CreateOfferHeldStep &) = delete;

    void open()
    {
        if (!m_promise.future().isFinished())
            m_promise.finish();
    }
    QFuture<void> opened() { return m_promise.future(); }

private:
    QPromise<void> m_promise;
};

// The create offer page's outside world: a number allocator, a store of offers by id, the PDF
// steps, the discount request sheet and its store, and records of what the page asked for.
class FakeCreateOfferPageServices : public CreateOfferPageServices {
public:
    std::optional<AppUser> user;
    QStringList numbers{QStringLiteral("19A2B3C4D5E")};
    int numberCalls = 0;
    int failingNumberCalls = 0;
    std::shared_ptr<CreateOfferHeldStep> numberHold;
    QString phoneCountry = QStringLiteral("TR");
    QStringList savedCountries;
    QStringList displayCurrencies;
    QString configuratorPayment;
    QString currencyAtOpen = QStringLiteral("TL");
    std::vector<Offer> suggestionOffers;
    std::shared_ptr<CreateOfferHeldStep> suggestionHold;
    std::vector<CreateOfferController::OfferInput> built;
    std::map<QString, Offer> stored;
    int saveCalls = 0;
    int failingSaves = 0;
    std::vector<Offer> pdfsShown;
    std::vector<Offer> previews;
    std::shared_ptr<CreateOfferHeldStep> previewHold;
    int exclusionResets = 0;
    // The sheet sends with the first manager and this reason, or is closed without sending.
    bool sheetSends = true;
    int sheetsShown = 0;
    int failingRequestCreations = 0;
    std::vector<DiscountRequest> requests;
    std::vector<Offer> detailsOpened;
    std::vector<std::pair<QString, AppSnackBarType>> snackBars;

    std::optional<AppUser> currentUser() override { return user; }

    QCoro::Task<QString> allocateOfferNumber() override
    {
        const int call = numberCalls++;
        if (std::shared_ptr<CreateOfferHeldStep> hold = numberHold) {
            QFuture<void> opened = hold->opened();
            co_await opened;
        }
        if (call < failingNumberCalls)
            throw StateError(QStringLiteral("The offer number counter refused."));
        const QString number = numbers.at(std::min<qsizetype>(call - failingNumberCalls, numbers.size() - 1));
        co_return number;
    }
    QString initialPhoneCountry() override { return phoneCountry; }
    void saveLastPhoneCountry(QString country) override { savedCountries.append(country); }
    void setDisplayCurrency(QString currency) override { displayCurrencies.append(currency); }
    QString configuratorPaymentType() override { return configuratorPayment; }
    QString initialCurrency(const CreateOfferController &) override { return currencyAtOpen; }
    QString initialPaymentType(const CreateOfferController &) override { return Offer::defaultPaymentType; }

    QCoro::Task<std::vector<Offer>> loadCustomerSuggestions(CreateOfferController &) override
    {
        if (std::shared_ptr<CreateOfferHeldStep> hold = suggestionHold) {
            QFuture<void> opened = hold->opened();
            co_await opened;
        }
        std::vector<Offer> offers = suggestionOffers;
        co_return offers;
    }

    Offer buildOffer(const CreateOfferController &controller, const CreateOfferController::OfferInput &input) override
    {
        built.push_back(input);
        Offer::Fields fields;
        fields.id = input.offerNumber;
        fields.offerNumber = input.offerNumber;
        fields.customerTitle = input.customerTitle.trimmed();
        fields.city = input.city.trimmed();
        fields.contactName = input.contactName.trimmed();
        fields.contactPhone = input.contactPhone;
        fields.currency = input.currency;
        fields.isVatFree = input.isVatFree;
        fields.quantity = input.quantity;
        fields.priceExclVat = controller.finalPriceTl() * double(input.quantity);
        fields.paymentType = input.paymentType;
        fields.specialNotes = input.specialNotes;
        return Offer(fields);
    }

    QCoro::Task<void> generateOffer(CreateOfferController &, Offer offer, QQuickItem *) override
    {
        auto storing = store(offer);
        co_await storing;
        pdfsShown.push_back(offer);
    }
    QCoro::Task<void> persistOfferOnly(CreateOfferController &, Offer offer) override
    {
        auto storing = store(offer);
        co_await storing;
    }
    QCoro::Task<void> previewOfferPdf(CreateOfferController &, Offer offer, QQuickItem *) override
    {
        if (std::shared_ptr<CreateOfferHeldStep> hold = previewHold) {
            QFuture<void> opened = hold->opened();
            co_await opened;
        }
        previews.push_back(offer);
    }
    void resetExclusionFlags(CreateOfferController &) override { ++exclusionResets; }

    QCoro::Task<std::optional<DiscountRequest>> showDiscountRequestCreate(QQuickItem *, Offer offer, AppUser requester,
                                                                          DiscountRequestCreateSheetSession::Creator create) override
    {
        ++sheetsShown;
        if (!sheetsSend())
            co_return std::nullopt;
        const AppUser manager(QStringLiteral("boss"), QStringLiteral("Berk"), QStringLiteral("berk@firma.test"));
        auto sending = create(manager, offer, QStringLiteral("Long-standing customer"), false, requester);
        const DiscountRequest sent = co_await sending;
        co_return sent;
    }
    QCoro::Task<DiscountRequest> createDiscountRequest(AppUser manager, Offer offer, QString reason, bool fromDetail,
                                                       AppUser requester) override
    {
        auto turning = QCoro::sleepFor(std::chrono::milliseconds(0));
        co_await turning;
        if (failingRequestCreations > 0) {
            --failingRequestCreations;
            throw StateError(QStringLiteral("The request store refused."));
        }
        DiscountRequest::Fields fields;
        fields.id = QStringLiteral("request-%1").arg(requests.size() + 1);
        fields.offerId = offer.id();
        fields.offerNumber = offer.offerNumber();
        fields.customerTitle = offer.customerTitle();
        fields.requestedByUserId = requester.id();
        fields.assignedManagerUserId = manager.id();
        fields.reason = reason;
        fields.requestedFromExistingOfferDetail = fromDetail;
        requests.emplace_back(fields);
        const DiscountRequest created = requests.back();
        co_return created;
    }
    void openOfferDetailAfterDiscountRequest(QQuickItem *, Offer offer) override { detailsOpened.push_back(offer); }
    void showSnackBar(QObject *, QString text, AppSnackBarType type) override { snackBars.emplace_back(text, type); }

    // Stored offers' ids, in id order.
    QStringList storedIds() const
    {
        QStringList ids;
        for (const auto &entry : stored)
            ids.append(entry.first);
        return ids;
    }

private:
    bool sheetsSend() const { return sheetSends; }

    QCoro::Task<void> store(Offer offer)
    {
        auto turning = QCoro::sleepFor(std::chrono::milliseconds(0));
        co_await turning;
        const int call = saveCalls++;
        if (call < failingSaves)
            throw StateError(QStringLiteral("The offer store refused."));
        stored[offer.id()] = offer;
    }
};

} // namespace quorvalin::test
