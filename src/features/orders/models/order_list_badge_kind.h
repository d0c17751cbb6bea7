#pragma once

namespace quorvalin {

// The state an order's list badge tells.
enum class OrderListBadgeKind { PendingApproval, Approved, InProduction, Completed, Cancelled, OnHold };

} // namespace quorvalin
