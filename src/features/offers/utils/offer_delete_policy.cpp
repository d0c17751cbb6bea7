/*
 * Grants deletion by role, with one further condition for ordinary offers and another for
 * revisions.
 */
#include "features/offers/utils/offer_delete_policy.h"

#include "core/utils/user_edit_policy.h"

namespace quorvalin::OfferDeletePolicy {

bool canDeleteRecords(const std::optional<AppUser> &user)
{
    return user && (UserEditPolicy::isRootUser(*user) || user->isManager());
}

bool canDeleteOffer(bool hasLinkedOrder, const std::optional<AppUser> &user)
{
    return canDeleteRecords(user) && !hasLinkedOrder;
}

bool canDeleteRevisionOffer(const Offer &offer, const std::optional<AppUser> &user)
{
    // Linked orders are not considered here; callers pass only the offer, whose revision flag must
    // be set.
    return user && offer.isRevision() && (UserEditPolicy::isRootUser(*user) || user->isManager());
}

} // namespace quorvalin::OfferDeletePolicy
