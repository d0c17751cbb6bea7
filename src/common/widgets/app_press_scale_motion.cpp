/*
 * Maps the pressed and enabled states to the scale, duration and curve of a press, and runs a
 * tap's action after its haptic. Both tap overloads end in tapAfterHaptic, a detached coroutine
 * that owns the action while it waits.
 */
#include "common/widgets/app_press_scale_motion.h"

#include "common/haptics/app_haptics.h"
#include "core/utils/detached_task.h"

namespace quorvalin {

namespace {

QCoro::Task<void> tapAfterHaptic(QPointer<QQuickItem> item, QJSValue action, AppHaptics &haptics)
{
    auto tick = haptics.counterTap();
    co_await tick;
    // QPointer becomes null when the item is destroyed during the wait. A null item passed in from
    // the start has the same effect: the haptic plays, but the action does not run.
    if (item)
        action.call();
}

} // namespace

double AppPressScaleMotion::shownScale(bool pressed, bool enabled)
{
    return pressed && enabled ? kPressedScale : 1.0;
}

int AppPressScaleMotion::durationMs(bool pressed)
{
    return pressed ? kPressMs : kReleaseMs;
}

AppCubicCurve AppPressScaleMotion::curve(bool pressed)
{
    return pressed ? AppCubicCurve::easeOut() : AppCubicCurve::easeOutBack();
}

QVariantList AppPressScaleMotion::bezierCurve(bool pressed)
{
    const AppCubicCurve c = curve(pressed);
    return {c.x1, c.y1, c.x2, c.y2, 1.0, 1.0};
}

void AppPressScaleMotion::tap(QQuickItem *item, bool enabled, const QJSValue &action)
{
    tap(item, enabled, action, AppHaptics::instance());
}

void AppPressScaleMotion::tap(QQuickItem *item, bool enabled, const QJSValue &action, AppHaptics &haptics)
{
    if (!enabled || !action.isCallable())
        return;
    DetachedTask::start(tapAfterHaptic(QPointer<QQuickItem>(item), action, haptics));
}

} // namespace quorvalin
