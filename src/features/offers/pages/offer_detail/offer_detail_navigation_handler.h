#pragma once

#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class QQuickItem;

namespace quorvalin {

// What a pricing edit fulfils and how the caller tells that its screen is still shown.
struct OfferEditPricingOptions {
    // The pending discount request this edit fulfils; none for a plain pricing edit.
    std::optional<DiscountRequest> discountRequest = std::nullopt;
    // A request is pending on the offer: a plain edit waits for it, as the button does.
    bool hasPendingRequest = false;
    // Whether the calling screen is still shown; by default whether the context item still exists.
    std::function<bool()> isShown = {};
};

// Ways out of an offer that other screens take too, over the offer detail's services.
namespace OfferDetailNavigationHandler {

// The price page for the offer after the pricing rule has been asked again for the signed-in
// user: the saved offer, or none when the rule refused (with its warning), nothing was saved or
// the screen went. A save is confirmed with "offer_edit_save_success"; a fulfilled discount
// request with "discount_request_completed_success", and its offer comes back archived with a
// new PDF.
QCoro::Task<std::optional<Offer>> openEditPricing(QQuickItem *context, Offer offer, bool hasActiveLinkedOrder,
                                                  OfferEditPricingOptions options = {});

} // namespace OfferDetailNavigationHandler

} // namespace quorvalin
