#pragma once

namespace quorvalin {

// A pane opened beside the selected order in the orders tab's composition.
enum class OrdersDesktopExtendedPane { none, workOrder, accounting, sourceOffer };

} // namespace quorvalin
