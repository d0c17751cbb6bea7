#pragma once

namespace quorvalin {

// Where an order revision stands. A pending revision is one of the first two.
enum class OrderRevisionStatus { pendingOffer, pendingCustomerApproval, approved, rejected, cancelled };

inline bool isPendingRevisionStatus(OrderRevisionStatus status)
{
    return status == OrderRevisionStatus::pendingOffer || status == OrderRevisionStatus::pendingCustomerApproval;
}

} // namespace quorvalin
