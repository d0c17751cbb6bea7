#pragma once

#include <QPointF>

namespace quorvalin::OrderListConstants {

// Lifts the work-order badge's text to sit optically centred.
inline constexpr QPointF workOrderBadgeNumberOpticalOffset{0, -0.46};

} // namespace quorvalin::OrderListConstants
