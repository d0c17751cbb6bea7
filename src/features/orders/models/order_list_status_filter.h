#pragma once

namespace quorvalin {

// The status choices of the orders list, in the order the filter sheet lists them and the
// stored selection names them. All is never a member of a selection.
enum class OrderListStatusFilter { All, PendingApproval, OnHold, InProduction, Completed, Cancelled };

} // namespace quorvalin
