#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <optional>
#include <vector>

namespace quorvalin {

// What the signed-in member may do with one offer on its detail screen, from the member's
// flags, the offer, its linked orders (cancelled ones included) and its pending discount
// request. Recomputed on every rebuild; the flows ask their rules again when they run.
struct OfferDetailCapabilities {
    bool canDelete = false;
    bool canCreateOrder = false;
    bool isCreateOrderEnabled = false;
    // Orders could be created but wait for the pending discount request.
    bool isCreateOrderDeferred = false;
    bool hasActiveLinkedOrder = false;
    bool canFulfillDiscountRequest = false;
    bool canEditPricing = false;
    bool canEditCustomerInfo = false;
    bool canRequestDiscount = false;
    bool canCancelDiscountRequest = false;
    bool canRejectDiscountRequest = false;
    bool canManageRecordAccess = false;
    bool canViewPdf = false;
    // The linked orders that are not cancelled, in the order given.
    std::vector<Order> activeLinkedOrders = {};

    static OfferDetailCapabilities resolve(const std::vector<Order> &linkedOrders, const Offer &offer,
                                           const std::optional<DiscountRequest> &pendingRequest,
                                           const std::optional<AppUser> &user);

    bool operator==(const OfferDetailCapabilities &other) const = default;
};

} // namespace quorvalin
