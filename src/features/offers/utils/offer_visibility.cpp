/*
 * Joins the see-all test of orders with the access check of the single record to decide which
 * offers a user sees. canViewOffer also answers for revision offers, while filterForViewer leaves
 * them out even for see-all users.
 */
#include "features/offers/utils/offer_visibility.h"

#include "features/offers/utils/offer_list_sort.h"
#include "features/offers/utils/order_visibility.h"
#include "features/offers/utils/record_access_policy.h"

namespace quorvalin::OfferVisibility {

bool canViewOffer(const Offer &offer, const AppUser &user)
{
    return OrderVisibility::canViewAllOrders(user) || RecordAccessPolicy::hasOfferAccess(offer, user);
}

std::vector<Offer> filterForViewer(const std::vector<Offer> &offers, const AppUser &user)
{
    // Pointers into the input, so offers that are filtered out are not copied.
    std::vector<const Offer *> kept;
    kept.reserve(offers.size());
    const bool seesAll = OrderVisibility::canViewAllOrders(user);
    for (const Offer &offer : offers) {
        if (!offer.isRevision() && (seesAll || RecordAccessPolicy::hasOfferAccess(offer, user)))
            kept.push_back(&offer);
    }
    return OfferListSort::sortOffersByNumberDesc(kept);
}

} // namespace quorvalin::OfferVisibility
