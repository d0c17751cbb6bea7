#pragma once

#include "features/order_revisions/models/order_revision.h"

#include <QCoroTask>

#include <vector>

namespace quorvalin {

// The other revisions of a revision's group, read through the revision store of the registry.
class OrderRevisionGroupResolver {
public:
    // The open revisions raised in the same request; never empty, the revision itself for its
    // own order.
    static QCoro::Task<std::vector<OrderRevision>> pendingMembers(OrderRevision revision);
    // The revisions that received the same revision offer; never empty.
    static QCoro::Task<std::vector<OrderRevision>> membersSharingOffer(OrderRevision revision);
    // The highest number, at least 1.
    static int maxRevisionNumber(const std::vector<OrderRevision> &revisions);
};

} // namespace quorvalin
