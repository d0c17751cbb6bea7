/*
 * Gathers the answers of the order revision and record access policies into one value. The rules
 * stay in those policies; only the right to view the revision's offer is put together here, from
 * two of them.
 */
#include "features/order_revisions/utils/order_revision_detail_capabilities.h"

#include "features/offers/utils/order_revision_policy.h"
#include "features/offers/utils/record_access_policy.h"

namespace quorvalin {

OrderRevisionDetailCapabilities OrderRevisionDetailCapabilities::resolve(const Order &order, const OrderRevision &revision,
                                                                         const std::optional<Offer> &revisionOffer,
                                                                         const std::optional<AppUser> &user)
{
    OrderRevisionDetailCapabilities caps;
    caps.canCreateRevisionOffer = OrderRevisionPolicy::canCreateRevisionOffer(revision, user);
    caps.canApproveRevision = OrderRevisionPolicy::canApproveRevision(revision, user);
    caps.canRejectRevision = OrderRevisionPolicy::canRejectRevision(revision, user);
    caps.canCancelRevision = OrderRevisionPolicy::canCancelRevision(order, revision, user);
    // Either commercial access or access to the order itself is enough. The check for a user comes
    // first because hasOrderAccess takes the user dereferenced; without one the answer is false.
    caps.canViewRevisionOffer =
        user && (OrderRevisionPolicy::hasCommercialRevisionAccess(user) || RecordAccessPolicy::hasOrderAccess(order, *user));
    caps.canViewRevisionPricing = OrderRevisionPolicy::canViewRevisionPricing(user);
    caps.canEditRevisionPricing = OrderRevisionPolicy::canEditRevisionPricing(order, revision, revisionOffer, user);
    return caps;
}

} // namespace quorvalin
