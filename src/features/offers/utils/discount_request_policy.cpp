/*
 * Decides from the state of the request or offer and the member's role who may act on a discount
 * request. The two checks for raising one share isStaffQuoter; the other two first require a
 * pending request, so a resolved or cancelled one allows neither action.
 */
#include "features/offers/utils/discount_request_policy.h"

#include "core/utils/user_edit_policy.h"
#include "features/offers/utils/offer_owner_identity.h"
#include "features/offers/utils/offer_visibility.h"

namespace quorvalin::DiscountRequestPolicy {

namespace {

// Root users and managers are excluded even when they may create quotes.
bool isStaffQuoter(const AppUser &user)
{
    return !UserEditPolicy::isRootUser(user) && !user.isManager() && user.createQuotes();
}

} // namespace

bool canRequestDiscount(const Offer &offer, const std::optional<DiscountRequest> &pendingRequest,
                        const std::optional<AppUser> &user)
{
    // The user test comes first because the later operands dereference it.
    return user && !pendingRequest && !offer.isRevision() && offer.hasModuleConfiguration() && isStaffQuoter(*user) &&
           OfferVisibility::canViewOffer(offer, *user);
}

bool canOpenDiscountRequestDuringCreation(const std::optional<AppUser> &user)
{
    // No offer exists to test yet, so only the member's role and right count.
    return user && isStaffQuoter(*user);
}

bool canFulfillDiscountRequest(const DiscountRequest &request, const std::optional<AppUser> &user)
{
    if (!user || request.status() != DiscountRequestStatus::pending)
        return false;
    // A manager must be the assignee, while a root user may act on any pending request.
    return UserEditPolicy::isRootUser(*user) || (user->isManager() && user->id() == request.assignedManagerUserId());
}

bool canCancelDiscountRequest(const DiscountRequest &request, const std::optional<AppUser> &user)
{
    // The request names its requester by owner id: the cloud uid of the sign-in that made it, or
    // the member id without one.
    return user && request.status() == DiscountRequestStatus::pending
           && OfferOwnerIdentity::matchesViewer(request.requestedByUserId(), *user);
}

} // namespace quorvalin::DiscountRequestPolicy
