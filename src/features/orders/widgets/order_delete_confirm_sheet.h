#pragma once

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// The two-step delete confirmation; true only when both steps were confirmed.
QCoro::Task<bool> showOrderDeleteConfirmSheet(QQuickItem *context);

} // namespace quorvalin
