/*
 * Decides from the optional user whether commercial data of an order revision may be seen. The
 * configurator check relies on the commercial access check, but only in revision mode.
 */
#include "features/order_revisions/utils/order_revision_policy.h"

#include "features/settings/utils/user_edit_policy.h"

namespace quorvalin::OrderRevisionPolicy {

bool hasCommercialRevisionAccess(const std::optional<AppUser> &user)
{
    // A missing user has no access, and this must come first because the next line dereferences
    // the optional.
    if (!user)
        return false;
    return UserEditPolicy::isRootUser(*user) || user->isManager() || user->viewAllRecords() || user->createQuotes();
}

bool canViewConfiguratorPricing(bool revisionMode, const std::optional<AppUser> &user)
{
    // Outside revision mode the user is not looked at, so pricing shows even when there is none.
    return !revisionMode || hasCommercialRevisionAccess(user);
}

// STUB below: the records engineer completes this file.
bool canRequestRevision(const Order &, const std::optional<AppUser> &, const std::optional<OrderRevision> &) { return false; }
bool canCreateRevisionOffer(const OrderRevision &, const std::optional<AppUser> &) { return false; }
bool canApproveRevision(const OrderRevision &, const std::optional<AppUser> &) { return false; }
bool canRejectRevision(const OrderRevision &, const std::optional<AppUser> &) { return false; }
bool canCancelRevision(const Order &, const OrderRevision &, const std::optional<AppUser> &) { return false; }
bool canEditRevisionPricing(const Order &, const OrderRevision &, const std::optional<Offer> &, const std::optional<AppUser> &)
{
    return false;
}
bool canViewRevisionPricing(const std::optional<AppUser> &) { return false; }

} // namespace quorvalin::OrderRevisionPolicy
