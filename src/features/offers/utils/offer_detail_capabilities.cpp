/*
 * Turns one offer, its linked orders, a discount request and the user into a flat set of flags for
 * the screen. Cancelled orders are filtered out first and a request that no longer defers anything
 * is dropped, because the later flags build on both results. Each permission is then asked of its
 * own policy, so this code combines rules and holds few itself.
 */
#include "features/offers/utils/offer_detail_capabilities.h"

#include "features/offers/utils/discount_request_policy.h"
#include "features/offers/utils/offer_delete_policy.h"
#include "features/offers/utils/offer_deliverables_policy.h"
#include "features/offers/utils/offer_edit_policy.h"
#include "features/offers/utils/order_offer_unit_availability.h"
#include "features/offers/utils/order_visibility.h"
#include "features/offers/utils/record_access_policy.h"

namespace quorvalin {

OfferDetailCapabilities OfferDetailCapabilities::resolve(const std::vector<Order> &linkedOrders, const Offer &offer,
                                                         const std::optional<DiscountRequest> &pendingRequest,
                                                         const std::optional<AppUser> &user)
{
    OfferDetailCapabilities caps;
    for (const Order &order : linkedOrders) {
        if (order.status() != OrderStatus::cancelled)
            caps.activeLinkedOrders.push_back(order);
    }
    // A request handed in that is no longer pending defers nothing.
    const std::optional<DiscountRequest> pending =
        OfferDeliverablesPolicy::areDeferred(pendingRequest) ? pendingRequest : std::nullopt;
    const bool hasPending = pending.has_value();
    const bool pdfAllowed = OfferDeliverablesPolicy::canGeneratePdf(pending);

    caps.hasActiveLinkedOrder = !caps.activeLinkedOrders.empty();
    caps.canDelete = OfferDeletePolicy::canDeleteRecords(user);
    // The availability rule gets every linked order, cancelled ones too, not the filtered list.
    // The user check must stay first, since the next calls dereference it.
    caps.canCreateOrder = user && !offer.isRevision() && OrderVisibility::canCreateOrder(*user)
                          && OrderOfferUnitAvailability::canCreateFromOffer(offer, linkedOrders);
    // Enabled and deferred both start from canCreateOrder, so a user without that right sees
    // neither state.
    caps.isCreateOrderEnabled = caps.canCreateOrder && pdfAllowed;
    caps.isCreateOrderDeferred = caps.canCreateOrder && hasPending;
    caps.canFulfillDiscountRequest = hasPending && DiscountRequestPolicy::canFulfillDiscountRequest(*pending, user);
    // A pending request blocks pricing edits for everybody, managers and the root user included,
    // because it is tested before the policy is asked.
    caps.canEditPricing = !hasPending && OfferEditPolicy::canEditOfferPricing(offer, user, caps.hasActiveLinkedOrder);
    caps.canEditCustomerInfo = OfferEditPolicy::canEditOfferCustomerInfo(offer, user);
    caps.canRequestDiscount = DiscountRequestPolicy::canRequestDiscount(offer, pending, user);
    caps.canCancelDiscountRequest = hasPending && DiscountRequestPolicy::canCancelDiscountRequest(*pending, user);
    // Rejecting has no rule of its own: whoever may fulfil the request may reject it.
    caps.canRejectDiscountRequest = caps.canFulfillDiscountRequest;
    caps.canManageRecordAccess = user && RecordAccessPolicy::canManageOfferAccess(offer, *user);
    caps.canViewPdf = pdfAllowed;
    return caps;
}

} // namespace quorvalin
