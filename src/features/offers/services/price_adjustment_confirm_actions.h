#pragma once

#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/revision_offer_context.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class QObject;
class QQuickItem;

namespace quorvalin {

// What confirming the price page reaches outside itself: the create offer page, the offer
// edits, the revision offer save and attachment, and the alert snack bar. Tests put fakes in
// place; the defaults are the application's own.
struct PriceAdjustmentConfirmActions {
    // Pushes the create offer page over the price page with the final price in TL and completes
    // when it goes away.
    std::function<QCoro::Task<void>(QQuickItem *page, double finalPriceTl)> openCreateOfferPage;
    std::function<QCoro::Task<std::optional<DiscountRequest>>(QString requestId)> readDiscountRequest;
    std::function<QCoro::Task<Offer>(Offer updated, std::optional<DiscountRequest> request)> saveEditedOffer;
    // Builds and stores the revision offer priced at the final price in TL.
    std::function<QCoro::Task<Offer>(double finalPriceTl, RevisionOfferContext context)> saveRevisionOffer;
    std::function<QCoro::Task<void>(OrderRevision revision, Offer revisionOffer, RevisionOfferContext context)>
        attachRevisionOffer;
    // The text is already translated.
    std::function<void(QObject *context, QString text)> showAlert;

    static PriceAdjustmentConfirmActions defaults();
    static const PriceAdjustmentConfirmActions &current();
    // None puts the defaults back.
    static void setCurrentForTests(std::optional<PriceAdjustmentConfirmActions> actions);
};

} // namespace quorvalin
