#pragma once

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// Asks before an order is taken off hold. True only for its confirm button.
QCoro::Task<bool> showOrderHoldClearConfirmSheet(QQuickItem *context);

} // namespace quorvalin
