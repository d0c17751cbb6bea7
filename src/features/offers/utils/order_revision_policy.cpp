/*
 * Answers who may request, price, approve, reject or cancel an order revision, mostly by joining a
 * test of the status with a test of the user's permissions. Creating the revision offer needs the
 * status pendingOffer, and approving needs pendingCustomerApproval. The root user and managers
 * pass the permission tests but are still bound by the status tests.
 */
#include "features/offers/utils/order_revision_policy.h"

#include "common/utils/order_production_stage_resolver.h"
#include "core/utils/user_edit_policy.h"
#include "features/offers/utils/offer_edit_policy.h"
#include "features/offers/utils/offer_owner_identity.h"

namespace quorvalin::OrderRevisionPolicy {

namespace {

bool isRootOrManager(const AppUser &user)
{
    return UserEditPolicy::isRootUser(user) || user.isManager();
}

// An absent or empty requester id is refused before the match, so a revision without a known
// requester gives nobody the requester's right to reject.
bool isRevisionRequester(const OrderRevision &revision, const AppUser &user)
{
    const std::optional<QString> &requester = revision.requestedByUserId();
    return requester && !requester->isEmpty() && OfferOwnerIdentity::matchesViewer(requester, user);
}

// An approved revision whose number is the one the order is built to now.
bool isActiveRevisionOf(const Order &order, const OrderRevision &revision)
{
    return revision.status() == OrderRevisionStatus::approved && revision.revisionNumber() == order.activeRevisionNumber();
}

} // namespace

bool hasCommercialRevisionAccess(const std::optional<AppUser> &user)
{
    if (!user)
        return false;
    return UserEditPolicy::isRootUser(*user) || user->isManager() || user->viewAllRecords() || user->createQuotes();
}

bool canViewConfiguratorPricing(bool revisionMode, const std::optional<AppUser> &user)
{
    return !revisionMode || hasCommercialRevisionAccess(user);
}

bool canRequestRevision(const Order &order, const std::optional<AppUser> &user, const std::optional<OrderRevision> &pendingRevision)
{
    // Only the presence of pendingRevision counts, its status is not read. A caller that leaves
    // the argument out gets no check for a pending revision.
    if (!user || order.status() != OrderStatus::approved || pendingRevision)
        return false;
    if (OrderProductionStageResolver::isFullyCompleted(order))
        return false;
    return isRootOrManager(*user) || user->enterProductionStages() || user->enterAssemblyAndDelivery();
}

bool canCreateRevisionOffer(const OrderRevision &revision, const std::optional<AppUser> &user)
{
    if (!user || revision.status() != OrderRevisionStatus::pendingOffer)
        return false;
    return isRootOrManager(*user) || user->createQuotes() || user->createOrders();
}

bool canApproveRevision(const OrderRevision &revision, const std::optional<AppUser> &user)
{
    if (!user || revision.status() != OrderRevisionStatus::pendingCustomerApproval)
        return false;
    return isRootOrManager(*user) || user->createQuotes() || user->createOrders() || user->approveOrders();
}

bool canRejectRevision(const OrderRevision &revision, const std::optional<AppUser> &user)
{
    if (!user || !isPendingRevisionStatus(revision.status()))
        return false;
    if (isRootOrManager(*user))
        return true;
    // While the customer's approval is pending, the users who may approve are the ones who may
    // reject. The requester has no right of their own at this point, only in the other pending
    // statuses handled below.
    if (revision.status() == OrderRevisionStatus::pendingCustomerApproval)
        return canApproveRevision(revision, user);
    return user->createQuotes() || user->createOrders() || isRevisionRequester(revision, *user);
}

// Reaches further than rejecting, as it also takes the approved revision the order is built to
// now, but it is open only to the root user and managers. With active revision number 3, an
// approved revision 2 cannot be cancelled.
bool canCancelRevision(const Order &order, const OrderRevision &revision, const std::optional<AppUser> &user)
{
    if (!user || !isRootOrManager(*user))
        return false;
    return isPendingRevisionStatus(revision.status()) || isActiveRevisionOf(order, revision);
}

bool canEditRevisionPricing(const Order &order, const OrderRevision &revision, const std::optional<Offer> &revisionOffer,
                            const std::optional<AppUser> &user)
{
    // The offer's own edit policy has to agree as well, and it is the one that judges the user, an
    // absent one included. The status test below then refuses a revision still in pendingOffer,
    // even when an offer is given.
    if (!revisionOffer || !OfferEditPolicy::canEditOfferPricing(*revisionOffer, user))
        return false;
    return revision.status() == OrderRevisionStatus::pendingCustomerApproval || isActiveRevisionOf(order, revision);
}

bool canViewRevisionPricing(const std::optional<AppUser> &user)
{
    return user && hasCommercialRevisionAccess(user);
}

} // namespace quorvalin::OrderRevisionPolicy
