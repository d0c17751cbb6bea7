#pragma once

#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"

#include <QCoroTask>

#include <optional>

namespace quorvalin {

// An offer re-priced for a discount request raised on its detail page gets a new number (its id
// stays), and its archive stamp goes so that the new PDF is archived again.
namespace OfferDiscountFulfillmentRenumbering {

QCoro::Task<Offer> applyIfNeeded(std::optional<DiscountRequest> request, Offer offer);

} // namespace OfferDiscountFulfillmentRenumbering

} // namespace quorvalin
