#pragma once

#include "features/offers/models/offer.h"
#include "features/order_revisions/models/revision_offer_context.h"

#include <QString>

#include <QCoroTask>

#include <cstdint>
#include <optional>
#include <vector>

class QQuickItem;

namespace quorvalin {

// Builds a new offer (or a revision offer) from the configurator state and the customer data of
// the create page, saves it and hands it to the PDF delivery. Holds the final price of one tank
// in TL without VAT, as the price page computed it, and the offers that feed the customer
// suggestions. One per create page (or per revision save).
class CreateOfferController {
public:
    // What the create page collected, as typed (the controller normalises the names).
    struct OfferInput {
        QString customerTitle;
        QString city;
        QString contactName;
        QString contactPhone;
        QString currency;
        bool isVatFree = false;
        QString offerNumber;
        QString paymentType;
        std::int64_t quantity = 1;
        QString specialNotes;
    };

    explicit CreateOfferController(double finalPriceTl, std::vector<Offer> suggestionOffers = {});

    double finalPriceTl() const { return m_finalPriceTl; }
    const std::vector<Offer> &suggestionOffers() const { return m_suggestionOffers; }

    // Reads the configurator and the settings now; writes nothing.
    Offer buildOffer(const OfferInput &input) const;
    // The final price in the currency: TL divided by the currency's rounded display rate.
    double priceExclVatForCurrency(const QString &currency) const;
    QString initialCurrency() const;
    QString initialPaymentType() const;
    // The material text the offer stores, in the interface language of the moment.
    static QString offerMaterialLabel(bool isStainless);
    // An error key, or nothing.
    static std::optional<QString> validateCustomerTitle(const std::optional<QString> &text);
    static std::optional<QString> validateCity(const std::optional<QString> &text);

    // The current user's offers; a failure reaches the caller and keeps the earlier suggestions.
    QCoro::Task<void> loadCustomerSuggestions();
    // Saves the offer, then (while the page is shown) makes its PDF, opens the viewer above the
    // offer's detail on the offers tab and archives it once.
    QCoro::Task<void> generateOffer(Offer offer, QQuickItem *page);
    // Saves the offer without a PDF and clears the configurator's exclusions.
    QCoro::Task<void> persistOfferOnly(Offer offer);
    // The PDF of the unsaved offer in the viewer, without sharing; nothing is saved.
    QCoro::Task<void> previewOfferPdf(Offer offer, QQuickItem *page);
    // Builds, decorates, checks and saves the revision offer; the stored offer.
    QCoro::Task<Offer> saveRevisionOfferFromContext(RevisionOfferContext context);
    QCoro::Task<Offer> saveRevisionOffer(Offer offer, RevisionOfferContext context);
    // Shipping and assembly back in the configurator's price.
    void resetExclusionFlags();

private:
    double m_finalPriceTl = 0;
    std::vector<Offer> m_suggestionOffers;
};

} // namespace quorvalin
