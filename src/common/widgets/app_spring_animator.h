#pragma once

#include "common/widgets/app_spring_simulation.h"
#include "platform/clock/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>

namespace quorvalin {

// An unbounded value (a thumb's offset in px) that jumps or springs to a target. The spring is
// evaluated once per frame on Clock, at the time elapsed since it started, and ends exactly on
// its target once at rest. With animations disabled every spring is a jump.
class AppSpringAnimator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool animationsDisabled READ animationsDisabled WRITE setAnimationsDisabled NOTIFY
                   animationsDisabledChanged)

public:
    static constexpr std::chrono::milliseconds kFrameInterval{16};

    explicit AppSpringAnimator(AppSpringSimulation::Description spring = {}, QObject *parent = nullptr);

    double value() const { return m_value; }
    bool running() const { return m_simulation.has_value(); }
    bool animationsDisabled() const { return m_animationsDisabled; }
    void setAnimationsDisabled(bool disabled);
    void setSpring(AppSpringSimulation::Description spring) { m_spring = spring; }

    // Stops a running spring and sets the value.
    Q_INVOKABLE void jumpTo(double value);
    // Springs from the current value to the target, starting with the velocity (px/s).
    Q_INVOKABLE void springTo(double target, double velocity = 0);
    // Stops where the value is.
    Q_INVOKABLE void stop();

Q_SIGNALS:
    void valueChanged();
    void runningChanged();
    void animationsDisabledChanged();

private:
    void setValue(double value);
    void tick();
    void finish();

    AppSpringSimulation::Description m_spring;
    double m_value = 0;
    bool m_animationsDisabled = false;
    std::optional<AppSpringSimulation> m_simulation;
    qint64 m_startedAtMicros = 0;
    TimerHandle m_frames;
};

} // namespace quorvalin
