/*
 * Decides in two steps, first the right to the offers area and then access to one of the two
 * records.
 */
#include "features/orders/utils/order_linked_offer_policy.h"

#include "features/offers/utils/record_access_policy.h"
#include "features/shell/utils/app_shell_access_policy.h"

namespace quorvalin::OrderLinkedOfferPolicy {

bool canViewLinkedOffer(const std::optional<Offer> &offer, const Order &order, const std::optional<AppUser> &user)
{
    if (!user || !AppShellAccessPolicy::canAccessOffers(user))
        return false;
    // Access to the order is enough, even when no offer is given.
    if (RecordAccessPolicy::hasOrderAccess(order, *user))
        return true;
    return offer && RecordAccessPolicy::hasOfferAccess(*offer, *user);
}

} // namespace quorvalin::OrderLinkedOfferPolicy
