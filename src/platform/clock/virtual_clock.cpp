/*
 * Simulates time as a microsecond counter that moves only through advance, advanceMicroseconds and
 * setNow. Started timers sit in a map with absolute due times, and advanceMicroseconds runs their
 * callbacks on the caller's stack, one at a time, until none is due by its target. setNow shifts
 * the due times along with the counter, so it fires nothing.
 */
#include "platform/clock/virtual_clock.h"

#include <algorithm>

namespace quorvalin {

VirtualClock::VirtualClock(QDateTime start) : m_nowMicros(start.toMSecsSinceEpoch() * 1000) {}

void VirtualClock::advance(std::chrono::milliseconds by)
{
    advanceMicroseconds(qint64(by.count()) * 1000);
}

void VirtualClock::advanceMicroseconds(qint64 by)
{
    const qint64 target = m_nowMicros + std::max<qint64>(by, 0);
    for (;;) {
        // The search starts afresh after each callback, because a callback may start or stop
        // timers. The strict comparison leaves ties to the lowest id. With a repeating 100 ms
        // timer, advancing by 250 ms fires at 100 and 200, then stops at 250.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.dueMicros <= target
                && (next == m_timers.end() || it->second.dueMicros < next->second.dueMicros))
                next = it;
        }
        if (next == m_timers.end())
            break;
        m_nowMicros = std::max(m_nowMicros, next->second.dueMicros);
        // Copied and rescheduled or erased before the call, so the callback may stop its own timer
        // without destroying the function being run.
        std::function<void()> callback = next->second.callback;
        if (next->second.repeating)
            next->second.dueMicros += next->second.intervalMicros;
        else
            m_timers.erase(next);
        callback();
    }
    m_nowMicros = target;
}

void VirtualClock::setNow(const QDateTime &now)
{
    const qint64 target = now.toMSecsSinceEpoch() * 1000;
    // Due times keep their distance from "now", as with a monotonic timer.
    for (auto &[id, entry] : m_timers)
        entry.dueMicros += target - m_nowMicros;
    m_nowMicros = target;
}

void VirtualClock::startTimer(quint64 id, std::chrono::milliseconds interval, bool repeating,
                              std::function<void()> callback)
{
    qint64 micros = qint64(interval.count()) * 1000;
    if (repeating)
        micros = std::max<qint64>(micros, 1000); // a zero interval would never let time move
    // A zero or negative delay is due at once but still waits for the next advance, even one of
    // zero.
    m_timers.emplace(id, Entry{m_nowMicros + std::max<qint64>(micros, 0), micros, repeating,
                               std::move(callback)});
}

void VirtualClock::stopTimer(quint64 id)
{
    m_timers.erase(id);
}

bool VirtualClock::isTimerActive(quint64 id) const
{
    return m_timers.contains(id);
}

} // namespace quorvalin
