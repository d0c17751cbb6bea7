#pragma once

#include "features/orders/utils/order_list_status_badge_style.h"

namespace quorvalin {

namespace OrderListWorkOrderBadgeStyle {

// The theme's action colour with white text.
OrderListBadgeColors colors(bool isDark);

} // namespace OrderListWorkOrderBadgeStyle

} // namespace quorvalin
