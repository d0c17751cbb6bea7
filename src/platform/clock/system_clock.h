#pragma once

#include "platform/clock/clock.h"

#include <map>
#include <vector>

class QTimer;

namespace quorvalin {

// Wall-clock time and QTimer-driven timers on the thread that created the clock.
class SystemClock final : public Clock {
public:
    SystemClock() = default;
    ~SystemClock() override;

    qint64 nowMicrosecondsSinceEpoch() const override;

protected:
    void startTimer(quint64 id, std::chrono::milliseconds interval, bool repeating,
                    std::function<void()> callback) override;
    void stopTimer(quint64 id) override;
    bool isTimerActive(quint64 id) const override;

private:
    void fire(quint64 id);

    struct Entry {
        QTimer *timer;
        bool repeating;
        std::function<void()> callback;
    };
    std::map<quint64, Entry> m_timers;
    // The timers whose timeouts are being handled (more than one when a callback runs a nested
    // event loop): only they may not be deleted at once.
    std::vector<quint64> m_firing;
};

} // namespace quorvalin
