#pragma once

#include "features/orders/models/order.h"

namespace quorvalin {

namespace OrderDerivedFlags {

// Cancelled while it was pending approval: a rejection.
bool wasRejectedDuringApproval(const Order &order);

} // namespace OrderDerivedFlags

} // namespace quorvalin
