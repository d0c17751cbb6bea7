#pragma once

#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

// What cancelling a revision gives: the cancelled revision and, when an approved revision of
// the controller's order was undone, that order as restored.
struct OrderRevisionCancelResult {
    OrderRevision revision;
    std::optional<Order> order;
};

} // namespace quorvalin
