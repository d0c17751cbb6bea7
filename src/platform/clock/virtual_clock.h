#pragma once

#include "platform/clock/clock.h"

#include <map>

namespace quorvalin {

// A clock for tests: time stands still until the test advances it, and timers fire in due
// order (then start order) while it does, each seeing the clock at its own due time.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));

    qint64 nowMicrosecondsSinceEpoch() const override { return m_nowMicros; }

    void advance(std::chrono::milliseconds by);
    void advanceMicroseconds(qint64 by);
    // Moves the time without firing timers (a wall-clock jump).
    void setNow(const QDateTime &now);
    int pendingTimerCount() const { return int(m_timers.size()); }

protected:
    void startTimer(quint64 id, std::chrono::milliseconds interval, bool repeating,
                    std::function<void()> callback) override;
    void stopTimer(quint64 id) override;
    bool isTimerActive(quint64 id) const override;

private:
    struct Entry {
        qint64 dueMicros;
        qint64 intervalMicros;
        bool repeating;
        std::function<void()> callback;
    };
    qint64 m_nowMicros;
    std::map<quint64, Entry> m_timers;
};

} // namespace quorvalin
