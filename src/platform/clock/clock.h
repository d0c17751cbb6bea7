#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <stop_token>

namespace quorvalin {

class Clock;

// A started timer. Destroying the handle, or calling cancel(), stops it; a handle that was
// moved from or cancelled does nothing.
class TimerHandle {
public:
    TimerHandle() = default;
    TimerHandle(TimerHandle &&other) noexcept;
    TimerHandle &operator=(TimerHandle &&other) noexcept;
    TimerHandle(const TimerHandle &) = delete;
    TimerHandle &operator=(const TimerHandle &) = delete;
    ~TimerHandle();

    void cancel();
    bool isActive() const;

private:
    friend class Clock;
    TimerHandle(std::shared_ptr<Clock *> clock, quint64 id) : m_clock(std::move(clock)), m_id(id) {}

    // Emptied when the clock goes away first (a test's clock replaced, process exit).
    std::shared_ptr<Clock *> m_clock;
    quint64 m_id = 0;
};

// The source of time for everything that waits or stamps: the system clock in the application,
// a virtual clock that the test advances in tests. Timer callbacks run on the thread that owns
// the clock (the UI thread).
class Clock {
public:
    virtual ~Clock();

    // The process-wide clock; the system clock unless a test installed another.
    static Clock &instance();
    // Installs a clock for tests; nullptr puts the system clock back. Returns the previous one.
    static std::shared_ptr<Clock> setInstance(std::shared_ptr<Clock> clock);

    virtual qint64 nowMicrosecondsSinceEpoch() const = 0;
    QDateTime nowUtc() const;

    TimerHandle singleShot(std::chrono::milliseconds delay, std::function<void()> callback);
    TimerHandle repeating(std::chrono::milliseconds interval, std::function<void()> callback);

    // Resumes the awaiting coroutine after the delay. Destroying the coroutine while it sleeps
    // stops the timer.
    QCoro::Task<void> sleep(std::chrono::milliseconds delay);
    // The same wait, ended early when stop is requested: true after the whole delay, false when
    // stopped. Work that runs on by itself waits this way, so that its owner can end it (and
    // free it) when it goes away instead of leaving it asleep on a timer.
    QCoro::Task<bool> sleep(std::chrono::milliseconds delay, std::stop_token stop);

protected:
    virtual void startTimer(quint64 id, std::chrono::milliseconds interval, bool repeating,
                            std::function<void()> callback) = 0;
    virtual void stopTimer(quint64 id) = 0;
    virtual bool isTimerActive(quint64 id) const = 0;

private:
    friend class TimerHandle;
    TimerHandle start(std::chrono::milliseconds interval, bool repeating,
                      std::function<void()> callback);

    quint64 m_nextTimerId = 1;
    // Shared with every handle: a handle that outlives its clock cancels nothing.
    std::shared_ptr<Clock *> m_self = std::make_shared<Clock *>(this);
};

} // namespace quorvalin
