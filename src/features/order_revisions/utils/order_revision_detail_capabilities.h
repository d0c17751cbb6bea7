/*
 * Holds the user's rights on one revision as plain flags, filled in by resolve from the order, the
 * revision, its offer if there is one and the user.
 */
#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// What the signed-in user may do on the revision detail page, resolved at every rebuild.
struct OrderRevisionDetailCapabilities {
    // Every flag starts as false, so a default-constructed value permits nothing.
    bool canCreateRevisionOffer = false;
    bool canApproveRevision = false;
    bool canRejectRevision = false;
    bool canCancelRevision = false;
    bool canViewRevisionOffer = false;
    bool canViewRevisionPricing = false;
    bool canEditRevisionPricing = false;

    static OrderRevisionDetailCapabilities resolve(const Order &order, const OrderRevision &revision,
                                                   const std::optional<Offer> &revisionOffer, const std::optional<AppUser> &user);

    // Compares all flags, so two resolved values can be checked for a change.
    bool operator==(const OrderRevisionDetailCapabilities &) const = default;
};

} // namespace quorvalin
