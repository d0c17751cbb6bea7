#pragma once

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// Asks before an order is cancelled. True only for its confirm button.
QCoro::Task<bool> showOrderCancelConfirmSheet(QQuickItem *context);

} // namespace quorvalin
