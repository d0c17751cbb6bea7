#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// Where an order revision stands. A pending revision is one of the first two. Stored as the
// value's name; nothing depends on the declaration order.
enum class OrderRevisionStatus { pendingOffer, pendingCustomerApproval, approved, rejected, cancelled };

inline bool isPendingRevisionStatus(OrderRevisionStatus status)
{
    return status == OrderRevisionStatus::pendingOffer || status == OrderRevisionStatus::pendingCustomerApproval;
}

namespace OrderRevisionStatusStorage {
// The stored text: the value's name.
QString storageValue(OrderRevisionStatus status);
// Also reads the retired "pendingTechnical" and "pendingCommercial"; anything else, a missing
// text included, is pendingOffer.
OrderRevisionStatus fromStorageValue(const std::optional<QString> &text);
// "order_revision_status_" and the stored text.
QString labelKey(OrderRevisionStatus status);
} // namespace OrderRevisionStatusStorage

} // namespace quorvalin
