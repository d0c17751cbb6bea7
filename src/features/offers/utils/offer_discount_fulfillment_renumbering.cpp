/*
 * Gives an offer a fresh number when its discount request came from the detail page of an existing
 * offer, and otherwise returns it unchanged without allocating a number.
 */
#include "features/offers/utils/offer_discount_fulfillment_renumbering.h"

#include "features/offers/utils/offer_number_generator.h"

namespace quorvalin::OfferDiscountFulfillmentRenumbering {

QCoro::Task<Offer> applyIfNeeded(std::optional<DiscountRequest> request, Offer offer)
{
    if (!request || !request->requestedFromExistingOfferDetail())
        co_return offer;
    auto generating = OfferNumberGenerator::generate();
    const QString number = co_await generating;
    // Works on a copy of the fields, so all others, the id included, carry over.
    Offer::Fields fields = offer.fields();
    fields.offerNumber = number;
    fields.archiveEmailSentAt = std::nullopt;
    co_return Offer(std::move(fields));
}

} // namespace quorvalin::OfferDiscountFulfillmentRenumbering
