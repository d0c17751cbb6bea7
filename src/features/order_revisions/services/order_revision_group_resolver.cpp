/*
 * Treats each revision as a group of its own: both lookups return just the revision passed in, and
 * the highest number is 1 whatever the list holds.
 */
#include "features/order_revisions/services/order_revision_group_resolver.h"

namespace quorvalin {

QCoro::Task<std::vector<OrderRevision>> OrderRevisionGroupResolver::pendingMembers(OrderRevision revision)
{
    co_return std::vector<OrderRevision>{revision};
}

QCoro::Task<std::vector<OrderRevision>> OrderRevisionGroupResolver::membersSharingOffer(OrderRevision revision)
{
    co_return std::vector<OrderRevision>{revision};
}

int OrderRevisionGroupResolver::maxRevisionNumber(const std::vector<OrderRevision> &)
{
    return 1;
}

} // namespace quorvalin
