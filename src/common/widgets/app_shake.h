#pragma once

#include "platform/clock/clock.h"

#include <QCoroTask>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <coroutine>
#include <vector>

namespace quorvalin {

class AppHaptics;
class AppShakeTranslate;

// Shakes what it holds sideways, with the error haptic burst, when a form fails validation:
//   AppShake { AppForm { id: form; ... } }   // AppFormStateValidation.validateWithFeedback(form)
// The content is translated by `offset` (AppShakeOffsets over 420 ms, stepped on Clock), not
// moved, so layouts around it stay put. Descendants find it with AppScopeLookup. Its implicit
// size is that of its first child.
class AppShake : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double offset READ offset NOTIFY offsetChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    static constexpr std::chrono::milliseconds kFrameInterval{16};

    explicit AppShake(QQuickItem *parent = nullptr);
    ~AppShake() override;

    // Starts a shake, or starts the running one again from the beginning.
    Q_INVOKABLE void shake();
    // Shakes and completes when the shake has run (or the shake area went away).
    QCoro::Task<void> shakeToEnd();

    double offset() const { return m_offset; }
    bool running() const { return m_running; }

    // The haptics the burst plays on; the process-wide instance unless a test sets another.
    void setHaptics(AppHaptics *haptics) { m_haptics = haptics; }

Q_SIGNALS:
    void offsetChanged();
    void runningChanged();
    // A shake ran to its end (also when the shake area is destroyed while shaking).
    void finished();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    struct EndOfShake;

    void step();
    void releaseWaiters();
    void setOffset(double offset);
    void followImplicitSize();

    AppHaptics *m_haptics;
    AppShakeTranslate *m_translate = nullptr;
    double m_offset = 0;
    bool m_running = false;
    qint64 m_startedAtMicros = 0;
    TimerHandle m_frames;
    QMetaObject::Connection m_widthFollow;
    QMetaObject::Connection m_heightFollow;
    // Resumed directly, not through a queued signal: a queued resume would be dropped with the
    // shake area when it is destroyed mid-shake, leaving its waiters suspended for good.
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace quorvalin
