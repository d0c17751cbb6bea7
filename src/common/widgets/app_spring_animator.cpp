/*
 * Drives one value along a spring with a repeating timer. springTo builds a simulation from the
 * current value, tick samples it by elapsed time, and finish tears down timer and simulation
 * together. The simulation's presence is what running reports.
 */
#include "common/widgets/app_spring_animator.h"

namespace quorvalin {

AppSpringAnimator::AppSpringAnimator(AppSpringSimulation::Description spring, QObject *parent)
    : QObject(parent), m_spring(spring)
{
}

void AppSpringAnimator::setAnimationsDisabled(bool disabled)
{
    if (disabled == m_animationsDisabled)
        return;
    m_animationsDisabled = disabled;
    Q_EMIT animationsDisabledChanged();
    if (disabled && m_simulation)
        jumpTo(m_simulation->target());
}

void AppSpringAnimator::jumpTo(double value)
{
    finish();
    setValue(value);
}

void AppSpringAnimator::springTo(double target, double velocity)
{
    if (m_animationsDisabled) {
        jumpTo(target);
        return;
    }
    AppSpringSimulation simulation(m_spring, m_value, target, velocity);
    if (simulation.isDone(0)) {
        jumpTo(target);
        return;
    }
    // Retargeting in mid-flight keeps the timer and emits no runningChanged. The old spring's
    // speed is not carried over; the new one starts with the velocity passed in.
    const bool wasRunning = running();
    m_simulation.emplace(simulation);
    m_startedAtMicros = Clock::instance().nowMicrosecondsSinceEpoch();
    if (!m_frames.isActive())
        m_frames = Clock::instance().repeating(kFrameInterval, [this] { tick(); });
    if (!wasRunning)
        Q_EMIT runningChanged();
}

void AppSpringAnimator::stop()
{
    finish();
}

void AppSpringAnimator::setValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

void AppSpringAnimator::tick()
{
    if (!m_simulation)
        return;
    const double seconds = double(Clock::instance().nowMicrosecondsSinceEpoch() - m_startedAtMicros) / 1e6;
    if (m_simulation->isDone(seconds)) {
        // The target is handed over by value, so it outlives the simulation that finish destroys.
        // Landing here removes the remaining tolerance.
        jumpTo(m_simulation->target());
        return;
    }
    setValue(m_simulation->position(seconds));
}

void AppSpringAnimator::finish()
{
    m_frames.cancel();
    if (!m_simulation)
        return;
    m_simulation.reset();
    Q_EMIT runningChanged();
}

} // namespace quorvalin
