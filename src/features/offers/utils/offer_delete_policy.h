#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"

#include <optional>

namespace quorvalin {

// Who may delete offers.
namespace OfferDeletePolicy {

// The root user or a manager.
bool canDeleteRecords(const std::optional<AppUser> &user);
// canDeleteRecords, and the offer has no linked order.
bool canDeleteOffer(bool hasLinkedOrder, const std::optional<AppUser> &user);
// A revision offer, and the root user or a manager.
bool canDeleteRevisionOffer(const Offer &offer, const std::optional<AppUser> &user);

} // namespace OfferDeletePolicy

} // namespace quorvalin
