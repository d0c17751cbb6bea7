#pragma once

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// Asks before a cancelled order is brought back. True only for its confirm button.
QCoro::Task<bool> showOrderReactivateConfirmSheet(QQuickItem *context);

} // namespace quorvalin
