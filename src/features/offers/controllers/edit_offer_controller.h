#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"
#include "features/offers/services/offer_price_adjustment_snapshot.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvalin {

// The offer side of re-pricing an existing offer on the price page: prepares the configurator
// from the offer, builds the re-priced record from the configurator, saves it (under a new
// number when it fulfils a request raised from the offer's detail) and carries the new pricing
// to the offers list, the offer's orders, the revisions sharing it and the discount request.
// Keeps nothing.
class EditOfferController {
public:
    // Everything a re-priced record takes from the configurator, the settings and the user.
    struct PricingState {
        OfferPriceAdjustmentSnapshot::Inputs adjustments;
        QString paymentType;
        double paymentTypeAdjustmentPercent = 0;
        bool isShippingExcluded = false;
        bool isAssemblyExcluded = false;
        std::optional<QString> editorId;
        // Local time.
        QDateTime editedAt;
    };

    // Loads the offer's tank, then makes its currency the display currency (stored), then
    // restores its price adjustments: in that order, since a module change clears them.
    static QCoro::Task<void> prepareEditSession(Offer offer);
    static QCoro::Task<void> prepareForEdit(Offer offer) { return prepareEditSession(std::move(offer)); }

    static PricingState currentPricingState();
    // The offer with the configurator's currency, rate, adjustments, payment and exclusions, the
    // unit prices times the quantity (1 when not above 0), its operational cost in the new
    // currency and the edit stamps. The reason, when given, replaces the last one.
    static Offer buildUpdatedOffer(const Offer &offer, const std::optional<QString> &editReason, double unitPriceExclVat,
                                   double unitPriceInclVat);
    static Offer buildUpdatedOffer(const Offer &offer, const PricingState &state, const std::optional<QString> &editReason,
                                   double unitPriceExclVat, double unitPriceInclVat);

    // Saves the offer (renumbered when the request needs it) and answers the saved record. A
    // failed save reaches the caller and nothing else happens; failures of the follow-ups after
    // it (orders, revision costs, completing the request) are logged and end the follow-ups.
    static QCoro::Task<Offer> saveUpdatedOffer(Offer offer, std::optional<DiscountRequest> request);

    // Why the user may not re-price the offer now, as a text key; none when allowed. With a
    // request to fulfil the fulfilment rule decides, else the edit rule, and a pending request
    // blocks a plain edit.
    static std::optional<QString> pricingEditRefusalKey(const Offer &offer, const std::optional<AppUser> &user,
                                                        bool hasActiveLinkedOrder,
                                                        const std::optional<DiscountRequest> &pendingRequest,
                                                        const std::optional<DiscountRequest> &fulfilledRequest = std::nullopt);

private:
    static QCoro::Task<void> syncSavedOfferFollowUp(Offer offer, std::optional<DiscountRequest> request);
    static QCoro::Task<void> syncRevisionOperationalCost(Offer offer);
};

} // namespace quorvalin
