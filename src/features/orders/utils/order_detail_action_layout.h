#pragma once

#include "features/orders/utils/order_detail_action_id.h"
#include "features/orders/utils/order_detail_capabilities.h"

#include <vector>

namespace quorvalin {

// How the order detail groups the allowed actions: link rows, primary buttons, and the rest in
// the more-actions sheet. Each action appears at most once.
struct OrderDetailActionLayout {
    std::vector<OrderDetailActionId> shortcuts = {};
    std::vector<OrderDetailActionId> priorityActions = {};
    std::vector<OrderDetailActionId> sheetActions = {};

    bool isEmpty() const { return shortcuts.empty() && priorityActions.empty() && sheetActions.empty(); }
    bool hasSheet() const { return !sheetActions.empty(); }

    // allowLinkedOfferShortcut is off on a page opened from the offer itself.
    static OrderDetailActionLayout resolve(const OrderDetailCapabilities &caps, bool linkedOfferLoaded, bool allowLinkedOfferShortcut);

    bool operator==(const OrderDetailActionLayout &other) const = default;
};

} // namespace quorvalin
