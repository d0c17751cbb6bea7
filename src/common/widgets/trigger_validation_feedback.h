#pragma once

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

class AppHaptics;

// A failed validation's feedback: shakes the nearest AppShake at or above context and completes
// when it has run; with none, plays the error haptic burst on haptics and completes after it.
QCoro::Task<void> triggerValidationFeedback(QQuickItem *context, AppHaptics &haptics);
QCoro::Task<void> triggerValidationFeedback(QQuickItem *context);

} // namespace quorvalin
