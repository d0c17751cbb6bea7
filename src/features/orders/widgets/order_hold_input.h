#pragma once

#include "features/orders/models/order_hold_reason.h"

#include <QString>

#include <optional>

namespace quorvalin {

// What the hold sheet gives back: the chosen reason and the trimmed notes, none when empty.
struct OrderHoldInput {
    OrderHoldReason reason = OrderHoldReason::assemblySiteNotReady;
    std::optional<QString> notes = {};
};

} // namespace quorvalin
