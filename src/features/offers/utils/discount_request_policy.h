#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"

#include <QString>

#include <optional>

namespace quorvalin {

// Who may raise, fulfil, reject and cancel discount requests. An absent user may do nothing.
namespace DiscountRequestPolicy {

// Reasons (request and rejection) hold 1 to this many characters after trimming.
inline constexpr int maxReasonLength = 500;

// No pending request, an ordinary offer with module counts, and a member with createQuotes who
// is neither the root user nor a manager and may view the offer.
bool canRequestDiscount(const Offer &offer, const std::optional<DiscountRequest> &pendingRequest,
                        const std::optional<AppUser> &user);
bool canOpenDiscountRequestDuringCreation(const std::optional<AppUser> &user);
// A pending request, and the root user or the manager it is assigned to. Rejecting follows the
// same rule.
bool canFulfillDiscountRequest(const DiscountRequest &request, const std::optional<AppUser> &user);
// A pending request, and its requester (the owner id matches the member, OfferOwnerIdentity).
bool canCancelDiscountRequest(const DiscountRequest &request, const std::optional<AppUser> &user);

} // namespace DiscountRequestPolicy

} // namespace quorvalin
