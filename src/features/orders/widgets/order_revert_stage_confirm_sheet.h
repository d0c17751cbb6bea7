#pragma once

#include <QCoroTask>
#include <QString>

class QQuickItem;

namespace quorvalin {

// Asks before the last completed production stage, named in the message, is taken back. True
// only for its confirm button.
QCoro::Task<bool> showOrderRevertStageConfirmSheet(QQuickItem *context, QString stageLabel);

} // namespace quorvalin
