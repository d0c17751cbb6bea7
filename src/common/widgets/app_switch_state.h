#pragma once

#include "common/haptics/app_haptics.h"
#include "common/widgets/app_spring_animator.h"
#include "platform/clock/clock.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// What AppSwitch.qml remembers and decides: the thumb offset (0 off .. 20 on, on a spring) and
// the pressed flag, from taps and horizontal drags. The owner's value comes in through `value`;
// a flip goes out through toggleRequested, and an owner that keeps the old value sees the thumb
// spring back after the frame.
class AppSwitchState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    // Whether the owner takes changes at all (its change action is given).
    Q_PROPERTY(bool acceptsChanges READ acceptsChanges WRITE setAcceptsChanges NOTIFY acceptsChangesChanged)
    Q_PROPERTY(bool animationsDisabled READ animationsDisabled WRITE setAnimationsDisabled NOTIFY
                   animationsDisabledChanged)
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)
    // offset / travel, within 0..1.
    Q_PROPERTY(double progress READ progress NOTIFY offsetChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)

public:
    static constexpr double kTravel = 20;
    static constexpr AppSpringSimulation::Description kThumbSpring{1, 380, 22};
    // A thumb this far from its place or farther springs back to it.
    static constexpr double kSnapDistance = 0.5;

    // The state a drag released at this offset asks for: on past half the travel.
    static bool releaseWantsOn(double offset) { return offset > kTravel / 2; }
    static double progressOf(double offset);

    explicit AppSwitchState(QObject *parent = nullptr);
    void setHaptics(AppHaptics *haptics) { m_haptics = haptics; }

    void classBegin() override {}
    // Places the thumb on the first value without animation.
    void componentComplete() override;

    bool value() const { return m_value; }
    void setValue(bool value);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool acceptsChanges() const { return m_acceptsChanges; }
    void setAcceptsChanges(bool accepts);
    bool animationsDisabled() const { return m_thumb.animationsDisabled(); }
    void setAnimationsDisabled(bool disabled);
    double offset() const { return m_thumb.value(); }
    double progress() const { return progressOf(offset()); }
    bool pressed() const { return m_pressed; }

    Q_INVOKABLE void tapDown();
    Q_INVOKABLE void tapUp();
    Q_INVOKABLE void tapCancel();
    Q_INVOKABLE void dragStart();
    Q_INVOKABLE void dragUpdate(double dx);
    Q_INVOKABLE void dragEnd(double velocity);
    Q_INVOKABLE void dragCancel();

Q_SIGNALS:
    void toggleRequested(bool value);
    void valueChanged();
    void enabledChanged();
    void acceptsChangesChanged();
    void animationsDisabledChanged();
    void offsetChanged();
    void pressedChanged();

private:
    double target() const { return m_value ? kTravel : 0; }
    void animateToTarget(double velocity);
    void snapThumbToValue();
    void toggle();
    void setPressed(bool pressed);
    // What a rebuild by the owner does when the value stayed.
    void ownerUpdated();

    AppHaptics *m_haptics;
    bool m_complete = false;
    bool m_value = false;
    bool m_enabled = true;
    bool m_acceptsChanges = false;
    bool m_pressed = false;
    AppSpringAnimator m_thumb;
    TimerHandle m_afterToggle;
};

} // namespace quorvalin
