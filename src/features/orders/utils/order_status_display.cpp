// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/utils/order_status_display.h"

namespace quorvalin {

QString OrderStatusDisplay::label(const Order &) { return {}; }
QString OrderPriorityDisplay::listBadgeLabel(const Order &) { return {}; }
bool OrderPriorityDisplay::showsListBadge(const Order &) { return false; }

} // namespace quorvalin
