/*
 * Plays one kind of feedback, a shake or else a haptic burst, and finishes only after it has
 * ended.
 */
#include "common/widgets/trigger_validation_feedback.h"

#include "common/haptics/app_haptics.h"
#include "common/utils/app_scope_lookup.h"
#include "common/widgets/app_shake.h"

#include <QQuickItem>

namespace quorvalin {

QCoro::Task<void> triggerValidationFeedback(QQuickItem *context, AppHaptics &haptics)
{
    if (AppShake *shake = AppScopeLookup::enclosing<AppShake>(context)) {
        auto shaking = shake->shakeToEnd();
        co_await shaking;
        co_return;
    }
    auto burst = haptics.errorBurst();
    co_await burst;
}

QCoro::Task<void> triggerValidationFeedback(QQuickItem *context)
{
    // Not a coroutine itself: it hands the other overload's task straight to the caller.
    return triggerValidationFeedback(context, AppHaptics::instance());
}

} // namespace quorvalin
