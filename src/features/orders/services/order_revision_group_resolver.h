#pragma once

#include "features/order_revisions/models/order_revision.h"

#include <QCoroTask>

#include <vector>

namespace quorvalin {

class OrderRevisionRepository;

// The other revisions of a revision's group, read through the revision store of the registry
// (or the one given), one order after the other in the order of the grouped ids. Read failures
// reach the caller.
class OrderRevisionGroupResolver {
public:
    // The open revisions raised in the same request; never empty, the revision itself for its
    // own order. A revision without grouped orders reads nothing.
    static QCoro::Task<std::vector<OrderRevision>> pendingMembers(OrderRevision revision);
    static QCoro::Task<std::vector<OrderRevision>> pendingMembers(OrderRevision revision, OrderRevisionRepository &revisions);
    // The revisions that received the same revision offer; never empty.
    static QCoro::Task<std::vector<OrderRevision>> membersSharingOffer(OrderRevision revision);
    static QCoro::Task<std::vector<OrderRevision>> membersSharingOffer(OrderRevision revision, OrderRevisionRepository &revisions);
    // The highest number, at least 1.
    static int maxRevisionNumber(const std::vector<OrderRevision> &revisions);
};

} // namespace quorvalin
