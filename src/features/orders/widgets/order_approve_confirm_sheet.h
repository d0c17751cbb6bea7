#pragma once

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// Asks before a pending order is approved for production. True only for its confirm button.
QCoro::Task<bool> showOrderApproveConfirmSheet(QQuickItem *context);

} // namespace quorvalin
