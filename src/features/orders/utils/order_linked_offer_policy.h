#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// Whether the order detail may lead to the order's governing offer.
namespace OrderLinkedOfferPolicy {

// The user may open the offers at all, and sees the order or the given offer.
bool canViewLinkedOffer(const std::optional<Offer> &offer, const Order &order, const std::optional<AppUser> &user);

} // namespace OrderLinkedOfferPolicy

} // namespace quorvalin
