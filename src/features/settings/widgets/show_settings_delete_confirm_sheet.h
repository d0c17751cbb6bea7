#pragma once

#include "common/haptics/app_haptics.h"

#include <QCoroTask>
#include <QString>

class QQuickItem;

namespace quorvalin {

// Asks before a settings entry is deleted (a pricing tier, a payment type, a production stage, a
// template) or a member's access changes: the shared destructive confirmation with the delete
// icon, titleKey, messageKey and a button labelled actionKey beside "Cancel"; the warning haptic
// plays as it opens. True only for that button; Cancel, the barrier, Escape and a drag are
// false. Fails with StateError when context is not shown by a QML engine.
// QML: SettingsDeleteConfirmSheet.show(messageKey, context, actionKey, titleKey, onFinished).
QCoro::Task<bool> showSettingsDeleteConfirmSheet(QString messageKey, QQuickItem *context, QString actionKey, QString titleKey,
                                                 AppHaptics &haptics = AppHaptics::instance());

} // namespace quorvalin
