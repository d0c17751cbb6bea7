#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

class QQuickItem;

namespace quorvalin {

// The optional notes before the last production stage is completed: the trimmed notes (empty
// included), or none when dismissed, so that the stage stays open.
QCoro::Task<std::optional<QString>> showOrderProductionCompletionNotesSheet(QQuickItem *context, QString stageLabel);

} // namespace quorvalin
