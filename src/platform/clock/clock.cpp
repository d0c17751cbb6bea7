#include "platform/clock/clock.h"

#include "platform/clock/system_clock.h"

#include <utility>

namespace quorvalin {

namespace {
std::shared_ptr<Clock> &installedClock()
{
    static std::shared_ptr<Clock> clock;
    return clock;
}
} // namespace

TimerHandle::TimerHandle(TimerHandle &&other) noexcept
    : m_clock(std::exchange(other.m_clock, nullptr)), m_id(std::exchange(other.m_id, 0))
{
}

TimerHandle &TimerHandle::operator=(TimerHandle &&other) noexcept
{
    if (this != &other) {
        cancel();
        m_clock = std::exchange(other.m_clock, nullptr);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

TimerHandle::~TimerHandle()
{
    cancel();
}

void TimerHandle::cancel()
{
    if (m_clock) {
        m_clock->stopTimer(m_id);
        m_clock = nullptr;
        m_id = 0;
    }
}

bool TimerHandle::isActive() const
{
    return m_clock && m_clock->isTimerActive(m_id);
}

Clock &Clock::instance()
{
    auto &clock = installedClock();
    if (!clock)
        clock = std::make_shared<SystemClock>();
    return *clock;
}

std::shared_ptr<Clock> Clock::setInstance(std::shared_ptr<Clock> clock)
{
    return std::exchange(installedClock(), std::move(clock));
}

QDateTime Clock::nowUtc() const
{
    return QDateTime::fromMSecsSinceEpoch(nowMicrosecondsSinceEpoch() / 1000, Qt::UTC);
}

TimerHandle Clock::start(std::chrono::milliseconds interval, bool repeating,
                         std::function<void()> callback)
{
    const quint64 id = m_nextTimerId++;
    startTimer(id, interval, repeating, std::move(callback));
    return TimerHandle(this, id);
}

TimerHandle Clock::singleShot(std::chrono::milliseconds delay, std::function<void()> callback)
{
    return start(delay, false, std::move(callback));
}

TimerHandle Clock::repeating(std::chrono::milliseconds interval, std::function<void()> callback)
{
    return start(interval, true, std::move(callback));
}

namespace {
struct SleepAwaiter {
    Clock &clock;
    std::chrono::milliseconds delay;
    TimerHandle timer;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        timer = clock.singleShot(delay, [handle] { handle.resume(); });
    }
    void await_resume() noexcept {}
};
} // namespace

QCoro::Task<void> Clock::sleep(std::chrono::milliseconds delay)
{
    SleepAwaiter sleeping{*this, delay, {}};
    co_await std::move(sleeping);
}

} // namespace quorvalin
