#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QQuickItem;

namespace quorvalin {

// The rejection form; the trimmed, non-empty reason, or none when dismissed.
QCoro::Task<std::optional<QString>> showOrderRejectConfirmSheet(QQuickItem *context);

} // namespace quorvalin
