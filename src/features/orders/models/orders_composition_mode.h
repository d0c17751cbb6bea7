#pragma once

namespace quorvalin {

// The single-pane form of the orders composition: what shows beside the list when no pane
// stack is kept.
enum class OrdersCompositionMode { ListDetail, DetailWorkOrder, DetailAccounting, DetailSourceOffer };

} // namespace quorvalin
