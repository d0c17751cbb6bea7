#pragma once

#include "features/orders/widgets/order_hold_input.h"

#include <QCoroTask>

#include <optional>

class QQuickItem;

namespace quorvalin {

// The hold form; the chosen reason and notes, or none when dismissed.
QCoro::Task<std::optional<OrderHoldInput>> showOrderHoldSheet(QQuickItem *context);

} // namespace quorvalin
