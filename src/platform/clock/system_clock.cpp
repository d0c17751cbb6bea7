#include "platform/clock/system_clock.h"

#include <QTimer>

#include <algorithm>
#include <chrono>

namespace quorvalin {

SystemClock::~SystemClock()
{
    for (auto &[id, entry] : m_timers)
        delete entry.timer;
}

qint64 SystemClock::nowMicrosecondsSinceEpoch() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

void SystemClock::startTimer(quint64 id, std::chrono::milliseconds interval, bool repeating,
                             std::function<void()> callback)
{
    auto *timer = new QTimer;
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeating);
    timer->setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id] { fire(id); });
    m_timers.emplace(id, Entry{timer, repeating, std::move(callback)});
    timer->start();
}

void SystemClock::fire(quint64 id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    // The callback may stop this timer or start others: work on a copy, and retire a
    // single-shot timer before running it.
    std::function<void()> callback = it->second.callback;
    m_firing.push_back(id);
    if (!it->second.repeating)
        stopTimer(id);
    callback();
    m_firing.pop_back();
}

void SystemClock::stopTimer(quint64 id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    it->second.timer->stop();
    // A timer stopped from its own timeout goes once that returns. Any other goes now: one stopped
    // after the event loop ended (items torn down at exit) would wait for a deferred delete that
    // never comes.
    if (std::find(m_firing.begin(), m_firing.end(), id) != m_firing.end())
        it->second.timer->deleteLater();
    else
        delete it->second.timer;
    m_timers.erase(it);
}

bool SystemClock::isTimerActive(quint64 id) const
{
    return m_timers.contains(id);
}

} // namespace quorvalin
