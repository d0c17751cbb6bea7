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
// The part of canEditOfferPricing after the checks of the offer and of who views it, on its facts
// alone: the server's rules ask it with the deployment's root address.
bool canEditViewedOfferPricing(const AppUser &user, bool isRoot, bool isRevision, bool hasActiveLinkedOrder);
// A viewer who is the root user or a manager.
bool canEditOfferCustomerInfo(const Offer &offer, const std::optional<AppUser> &user);

} // namespace OfferEditPolicy

} // namespace quorvalin
