#pragma once

#include "features/offers/models/discount_request.h"

#include <optional>

namespace quorvalin {

// An offer's PDF and order creation wait while its loaded discount request is pending.
namespace OfferDeliverablesPolicy {

inline bool areDeferred(const std::optional<DiscountRequest> &request)
{
    return request && request->status() == DiscountRequestStatus::pending;
}

inline bool canGeneratePdf(const std::optional<DiscountRequest> &request)
{
    return !areDeferred(request);
}

} // namespace OfferDeliverablesPolicy

} // namespace quorvalin
