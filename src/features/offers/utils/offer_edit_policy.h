#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"

#include <optional>

namespace quorvalin {

// Who may edit an offer's pricing and its customer data.
namespace OfferEditPolicy {

// A viewer of an offer with module counts who is the root user or a manager; or, on an ordinary
// offer without an active linked order, a member with createQuotes.
bool canEditOfferPricing(const Offer &offer, const std::optional<AppUser> &user, bool hasActiveLinkedOrder = false);
// A viewer who is the root user or a manager.
bool canEditOfferCustomerInfo(const Offer &offer, const std::optional<AppUser> &user);

} // namespace OfferEditPolicy

} // namespace quorvalin
