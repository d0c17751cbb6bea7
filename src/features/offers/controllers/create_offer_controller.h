#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/revision_offer_context.h"

#include <QString>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QQuickItem;

namespace quorvalin {

class AppSettings;
class OfferDeliverablesService;
class OfferRepository;
class PdfGenerationService;
class TankConfiguratorController;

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

    // What the controller reads and calls; empty members take the application's own (looked up
    // at each use, so a replaced configurator or service is the one used).
    struct Dependencies {
        TankConfiguratorController *configurator = nullptr;
        AppSettings *settings = nullptr;
        std::function<OfferRepository *()> offerRepository = {};
        std::function<std::optional<AppUser>()> currentUser = {};
        OfferDeliverablesService *deliverables = nullptr;
        PdfGenerationService *pdfGeneration = nullptr;
    };

    explicit CreateOfferController(double finalPriceTl, std::vector<Offer> suggestionOffers = {});
    CreateOfferController(double finalPriceTl, Dependencies dependencies, std::vector<Offer> suggestionOffers = {});

    double finalPriceTl() const { return m_finalPriceTl; }
    const std::vector<Offer> &suggestionOffers() const;

    // Reads the configurator and the settings now; writes nothing. A quantity outside 1-999 or a
    // currency whose rate is not above 0 fails with an ArgumentError.
    Offer buildOffer(const OfferInput &input) const;
    // The final price in the currency: TL divided by the currency's rounded display rate (0, with
    // a debug line, for a rate not above 0).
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
    // Saves the offer without a PDF and clears the configurator's exclusions. The controller's
    // first save of an id only creates: a record already under it fails the save with
    // "already-exists" and stays; later saves of that id from this controller replace it.
    QCoro::Task<void> persistOfferOnly(Offer offer);
    // The PDF of the unsaved offer in the viewer, without sharing; nothing is saved.
    QCoro::Task<void> previewOfferPdf(Offer offer, QQuickItem *page);
    // Builds, decorates, checks and saves the revision offer; the stored offer.
    QCoro::Task<Offer> saveRevisionOfferFromContext(RevisionOfferContext context);
    // A record under the revision offer's id that is not a revision of this order's group fails
    // with RevisionOfferConflictException before anything is written; a matching one is replaced.
    QCoro::Task<Offer> saveRevisionOffer(Offer offer, RevisionOfferContext context);
    // Shipping and assembly back in the configurator's price.
    void resetExclusionFlags();

private:
    // Shared with the running saves, which may outlive the page's controller.
    struct State;

    // The first save of an id from one controller only creates; later ones replace.
    static QCoro::Task<void> persistOffer(std::shared_ptr<State> state, Offer offer);
    static QCoro::Task<void> persistOfferAndResetExclusions(std::shared_ptr<State> state, Offer offer);
    static QCoro::Task<void> assertRevisionOfferWritable(std::shared_ptr<State> state, Offer offer,
                                                         RevisionOfferContext context);

    double m_finalPriceTl = 0;
    std::shared_ptr<State> m_state;
};

} // namespace quorvalin
