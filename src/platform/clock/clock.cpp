/*
 * Hands out cancellable timers and coroutine sleeps on top of startTimer() and stopTimer(), and
 * holds the process-wide clock. start() gives each timer an id and returns a handle that shares
 * m_self, a pointer to the clock that the destructor nulls, so a handle may outlive its clock. The
 * sleeps are single-shot timers whose callback resumes the waiting coroutine.
 */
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
        // The timer held so far is stopped, or it would run on with no handle left to cancel it.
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
    // The handle is emptied before stopTimer() runs, so a second cancel(), the destructor's
    // included, does nothing.
    if (const std::shared_ptr<Clock *> clock = std::exchange(m_clock, nullptr); clock && *clock)
        (*clock)->stopTimer(m_id);
    m_id = 0;
}

bool TimerHandle::isActive() const
{
    return m_clock && *m_clock && (*m_clock)->isTimerActive(m_id);
}

Clock::~Clock()
{
    *m_self = nullptr;
}

Clock &Clock::instance()
{
    auto &clock = installedClock();
    // This also holds after setInstance(nullptr), so the next call then creates a fresh
    // SystemClock.
    if (!clock)
        clock = std::make_shared<SystemClock>();
    return *clock;
}

std::shared_ptr<Clock> Clock::setInstance(std::shared_ptr<Clock> clock)
{
    // The previous clock goes back to the caller, who can reinstall it later; it is null when none
    // had been installed or created.
    return std::exchange(installedClock(), std::move(clock));
}

QDateTime Clock::nowUtc() const
{
    // The division drops the part below a millisecond: 1999 microseconds become 1.
    return QDateTime::fromMSecsSinceEpoch(nowMicrosecondsSinceEpoch() / 1000, Qt::UTC);
}

TimerHandle Clock::start(std::chrono::milliseconds interval, bool repeating,
                         std::function<void()> callback)
{
    const quint64 id = m_nextTimerId++;
    startTimer(id, interval, repeating, std::move(callback));
    return TimerHandle(m_self, id);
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
    // Must live as long as the wait. Destroying a suspended coroutine destroys this handle too,
    // which cancels the timer before it can resume a dead frame.
    TimerHandle timer;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        timer = clock.singleShot(delay, [handle] { handle.resume(); });
    }
    void await_resume() noexcept {}
};

// Resumed by the timer or by a stop request, whichever comes first. A stop request resumes the
// coroutine from inside request_stop(); the awaiter (and with it the stop callback that runs)
// may be gone when resume() returns, so nothing follows it.
struct StoppableSleepAwaiter {
    Clock &clock;
    std::chrono::milliseconds delay;
    std::stop_token stop;
    TimerHandle timer;
    // Held by pointer: the awaiter is moved into the coroutine before it suspends.
    std::unique_ptr<std::stop_callback<std::function<void()>>> onStop;
    bool stopped = false;

    bool await_ready() noexcept
    {
        // A stop requested beforehand skips the suspension: no timer starts and the result is
        // false.
        stopped = stop.stop_requested();
        return stopped;
    }
    void await_suspend(std::coroutine_handle<> handle)
    {
        timer = clock.singleShot(delay, [handle] { handle.resume(); });
        onStop = std::make_unique<std::stop_callback<std::function<void()>>>(stop, [this, handle] {
            stopped = true;
            // Cancelled before the resume, or the timer could resume the same coroutine a second
            // time.
            timer.cancel();
            handle.resume();
        });
    }
    bool await_resume() noexcept
    {
        // After a wake by the timer this unregisters the callback, so a later stop request cannot
        // resume the coroutine again.
        onStop.reset();
        return !stopped;
    }
};
} // namespace

QCoro::Task<void> Clock::sleep(std::chrono::milliseconds delay)
{
    SleepAwaiter sleeping{*this, delay, {}};
    co_await std::move(sleeping);
}

QCoro::Task<bool> Clock::sleep(std::chrono::milliseconds delay, std::stop_token stop)
{
    StoppableSleepAwaiter sleeping{*this, delay, std::move(stop), {}, {}, false};
    const bool slept = co_await std::move(sleeping);
    co_return slept;
}

} // namespace quorvalin
