// STUB: owned by the records engineer, who replaces this file whole.
#include "features/orders/utils/order_work_order_display.h"

namespace quorvalin::OrderWorkOrderDisplay {

QString localizedLabel(const Order &order) { return order.workOrderNumber() ? QString::number(*order.workOrderNumber()) : QString(); }
QString listLabel(const Order &order) { return localizedLabel(order); }
std::optional<OrderWorkOrderBadge> listLeadingBadge(const Order &) { return std::nullopt; }
QString fileNameToken(const Order &order) { return order.id(); }

} // namespace quorvalin::OrderWorkOrderDisplay
