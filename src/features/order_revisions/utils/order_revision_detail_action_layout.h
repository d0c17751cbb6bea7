#pragma once

#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/utils/order_revision_detail_capabilities.h"

#include <vector>

namespace quorvalin {

// The actions of the revision detail page. Nothing depends on the declaration order.
enum class OrderRevisionDetailActionId { createOffer, editPricing, approve, reject, cancel, close };

// Buttons on the page and, behind "More Actions", the destructive ones.
struct OrderRevisionDetailActionLayout {
    std::vector<OrderRevisionDetailActionId> primaryActions = {};
    std::vector<OrderRevisionDetailActionId> sheetActions = {};

    bool hasSheet() const { return !sheetActions.empty(); }
    bool isEmpty() const { return primaryActions.empty() && sheetActions.empty(); }

    // A pending revision offers what the user may do (possibly nothing, not even close); a
    // settled one offers editing its pricing where allowed, and close.
    static OrderRevisionDetailActionLayout resolve(const OrderRevisionDetailCapabilities &caps, const OrderRevision &revision);

    bool operator==(const OrderRevisionDetailActionLayout &) const = default;
};

} // namespace quorvalin
