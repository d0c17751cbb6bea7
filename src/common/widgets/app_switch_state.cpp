/*
 * Turns taps and drags into requests to flip a switch, and keeps a spring-driven thumb in line
 * with the owner's value. Gestures leave m_value alone: toggle() emits toggleRequested, and the
 * thumb springs across once the owner answers through setValue(). Before componentComplete() a new
 * value is stored and announced without moving the thumb.
 */
#include "common/widgets/app_switch_state.h"

#include "core/utils/detached_task.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quorvalin {

double AppSwitchState::progressOf(double offset)
{
    return std::clamp(offset / kTravel, 0.0, 1.0);
}

AppSwitchState::AppSwitchState(QObject *parent)
    : QObject(parent), m_haptics(&AppHaptics::instance()), m_thumb(kThumbSpring)
{
    connect(&m_thumb, &AppSpringAnimator::valueChanged, this, &AppSwitchState::offsetChanged);
}

void AppSwitchState::componentComplete()
{
    m_complete = true;
    m_thumb.jumpTo(target());
}

void AppSwitchState::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
    // Values bound while QML is still building the item must not animate or give haptic feedback;
    // componentComplete() places the thumb in one jump.
    if (!m_complete)
        return;
    animateToTarget(0);
    DetachedTask::start(m_haptics->selection());
}

void AppSwitchState::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
    ownerUpdated();
}

void AppSwitchState::setAcceptsChanges(bool accepts)
{
    if (accepts == m_acceptsChanges)
        return;
    m_acceptsChanges = accepts;
    Q_EMIT acceptsChangesChanged();
    ownerUpdated();
}

void AppSwitchState::setAnimationsDisabled(bool disabled)
{
    if (disabled == m_thumb.animationsDisabled())
        return;
    m_thumb.setAnimationsDisabled(disabled);
    Q_EMIT animationsDisabledChanged();
}

void AppSwitchState::ownerUpdated()
{
    // While pressed, the thumb may be following a drag, so an owner update must not pull it away.
    if (m_complete && !m_pressed)
        snapThumbToValue();
}

void AppSwitchState::animateToTarget(double velocity)
{
    m_thumb.springTo(target(), velocity);
}

void AppSwitchState::snapThumbToValue()
{
    // With the value off, a thumb at 0.3 stays where it is and one at 0.5 springs back to 0.
    if (std::abs(offset() - target()) >= kSnapDistance)
        animateToTarget(0);
}

void AppSwitchState::toggle()
{
    if (!m_enabled || !m_acceptsChanges)
        return;
    Q_EMIT toggleRequested(!m_value);
    // After the frame: an owner that kept the old value gets its thumb back.
    m_afterToggle = Clock::instance().singleShot(std::chrono::milliseconds(0), [this] { snapThumbToValue(); });
}

void AppSwitchState::setPressed(bool pressed)
{
    if (!m_enabled || pressed == m_pressed)
        return;
    m_pressed = pressed;
    Q_EMIT pressedChanged();
}

void AppSwitchState::tapDown()
{
    if (m_enabled)
        setPressed(true);
}

void AppSwitchState::tapUp()
{
    if (!m_enabled)
        return;
    setPressed(false);
    toggle();
}

void AppSwitchState::tapCancel()
{
    if (m_enabled)
        setPressed(false);
}

void AppSwitchState::dragStart()
{
    if (m_enabled)
        setPressed(true);
}

void AppSwitchState::dragUpdate(double dx)
{
    // The step is added to the thumb's current offset, then held within the travel: 18 plus a dx
    // of 5 gives 20.
    if (m_enabled)
        m_thumb.jumpTo(std::clamp(offset() + dx, 0.0, kTravel));
}

void AppSwitchState::dragEnd(double velocity)
{
    if (!m_enabled)
        return;
    setPressed(false);
    // Released at 12 with the value on, the thumb springs on to 20 with the drag's velocity. With
    // the value off, 12 is past half, so the owner is asked to turn it on. Exactly 10 counts as
    // off.
    if (releaseWantsOn(offset()) == m_value)
        animateToTarget(velocity);
    else
        toggle();
}

void AppSwitchState::dragCancel()
{
    if (m_enabled)
        setPressed(false);
}

} // namespace quorvalin
