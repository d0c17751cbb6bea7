/*
 * Decides edit rights in two stages: first whether the user can view the offer at all, then what
 * role, revision state and linked orders allow.
 */
#include "features/offers/utils/offer_edit_policy.h"

#include "core/utils/user_edit_policy.h"
#include "features/offers/utils/offer_visibility.h"

namespace quorvalin::OfferEditPolicy {

bool canEditOfferPricing(const Offer &offer, const std::optional<AppUser> &user, bool hasActiveLinkedOrder)
{
    if (!user || !offer.hasModuleConfiguration() || !OfferVisibility::canViewOffer(offer, *user))
        return false;
    return canEditViewedOfferPricing(*user, UserEditPolicy::isRootUser(*user), offer.isRevision(), hasActiveLinkedOrder);
}

bool canEditViewedOfferPricing(const AppUser &user, bool isRoot, bool isRevision, bool hasActiveLinkedOrder)
{
    // Must come before the next check: managers and the root user keep pricing rights on revisions
    // and on offers with an active order, where others lose them.
    if (isRoot || user.isManager())
        return true;
    if (isRevision || hasActiveLinkedOrder)
        return false;
    return user.createQuotes();
}

bool canEditOfferCustomerInfo(const Offer &offer, const std::optional<AppUser> &user)
{
    if (!user || !OfferVisibility::canViewOffer(offer, *user))
        return false;
    return UserEditPolicy::isRootUser(*user) || user->isManager();
}

} // namespace quorvalin::OfferEditPolicy
