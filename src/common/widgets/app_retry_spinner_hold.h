#pragma once

#include "platform/clock/clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <chrono>

namespace quorvalin {

// Keeps a manual retry's spinner visible for at least 1.2 s, so a quick answer does not just
// flicker: `spinning` follows `busy` on, and goes off only once the hold has passed (on Clock).
//   AppRetrySpinnerHold { id: hold; busy: controller.isRetrying }
//   AppLoadingPrimaryButton { loading: hold.spinning; ... }
class AppRetrySpinnerHold : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    Q_PROPERTY(bool spinning READ spinning NOTIFY spinningChanged)

public:
    static constexpr std::chrono::milliseconds kMinimumVisible{1200};

    explicit AppRetrySpinnerHold(QObject *parent = nullptr);

    // How much longer the spinner stays after the work ended, given how long it has shown
    // (whole milliseconds).
    static std::chrono::milliseconds remainingHold(std::chrono::milliseconds shownFor);

    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    bool spinning() const { return m_spinning; }

Q_SIGNALS:
    void busyChanged();
    void spinningChanged();

private:
    void setSpinning(bool spinning);

    bool m_busy = false;
    bool m_spinning = false;
    qint64 m_startedAtMicroseconds = 0;
    TimerHandle m_release;
};

} // namespace quorvalin
