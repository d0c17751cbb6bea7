#pragma once

#include "common/haptics/app_haptics.h"

#include <QCoroTask>
#include <QString>

class QQuickItem;

namespace quorvalin {

// Asks, with the shared destructive confirmation and its warning haptic, whether the member
// named memberName loses access to the record. True only for the confirm button; any other
// end (Cancel, the barrier, Escape) is false. Fails with StateError when context is not shown
// by a QML engine.
QCoro::Task<bool> showRecordAccessRevokeConfirmSheet(QQuickItem *context, QString memberName,
                                                     AppHaptics &haptics = AppHaptics::instance());

// The question for memberName in the current language.
QString recordAccessRevokeQuestion(const QString &memberName);

} // namespace quorvalin
