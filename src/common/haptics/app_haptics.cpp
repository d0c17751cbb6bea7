#include "common/haptics/app_haptics.h"

#include "platform/clock/clock.h"

#include <chrono>
#include <coroutine>
#include <utility>

namespace quorvalin {

// The wait between two impacts of a burst, on the process clock. Its state lives in the haptics,
// which end it early as they go. The awaiter holds only a pointer: GCC 12 copies an awaiter that
// QCoro's await_transform hands back by reference.
class AppHaptics::BurstGap {
public:
    explicit BurstGap(AppHaptics &haptics) : m_haptics(&haptics) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> burst)
    {
        AppHaptics *haptics = m_haptics;
        haptics->m_burstWaiting = burst;
        haptics->m_burstGap = Clock::instance().singleShot(
            std::chrono::milliseconds(errorBurstGapMs), [haptics] { haptics->endBurstGap(true); });
    }
    // False when the gap was ended early: the burst stops.
    bool await_resume() const noexcept { return m_haptics->m_burstGapRanOut; }

private:
    AppHaptics *m_haptics;
};

AppHaptics::AppHaptics(Sink sink) : m_sink(std::move(sink)) {}

AppHaptics::~AppHaptics()
{
    if (m_burstWaiting)
        endBurstGap(false);
}

void AppHaptics::endBurstGap(bool ranOut)
{
    m_burstGap.cancel();
    m_burstGapRanOut = ranOut;
    std::exchange(m_burstWaiting, {}).resume();
}

AppHaptics &AppHaptics::instance()
{
    // The clock is made first so that it is destroyed after the haptics, which may still stop
    // a timer on it.
    Clock::instance();
    static AppHaptics haptics;
    return haptics;
}

void AppHaptics::deliver(Feedback feedback)
{
    if (m_sink)
        m_sink(feedback);
}

bool AppHaptics::passDebounce(std::optional<qint64> &lastMicros, qint64 minimumGapMs)
{
    const qint64 now = Clock::instance().nowMicrosecondsSinceEpoch();
    if (lastMicros && now - *lastMicros < minimumGapMs * 1000)
        return false;
    lastMicros = now;
    return true;
}

QCoro::Task<void> AppHaptics::selection()
{
    deliver(Feedback::SelectionClick);
    co_return;
}

QCoro::Task<void> AppHaptics::success()
{
    deliver(Feedback::Success);
    co_return;
}

QCoro::Task<void> AppHaptics::warning()
{
    deliver(Feedback::Warning);
    co_return;
}

QCoro::Task<void> AppHaptics::selectionDebounced()
{
    if (passDebounce(m_lastSelectionMicros, selectionDebounceMs))
        deliver(Feedback::SelectionClick);
    co_return;
}

QCoro::Task<void> AppHaptics::counterTap()
{
    if (passDebounce(m_lastCounterTapMicros, counterTapDebounceMs))
        deliver(Feedback::SelectionClick);
    co_return;
}

QCoro::Task<void> AppHaptics::errorBurst()
{
    if (m_burstRunning)
        co_return;
    m_burstRunning = true;
    // Cleared on every way out: the last impact, a failed delivery, or the haptics ending the
    // wait between two impacts as they go.
    struct ClearOnExit {
        bool &running;
        ~ClearOnExit() { running = false; }
    } clear{m_burstRunning};
    for (int impact = 1; impact <= errorBurstImpacts; ++impact) {
        deliver(Feedback::LightImpact);
        if (impact == errorBurstImpacts)
            break;
        BurstGap gap(*this);
        if (!co_await gap)
            co_return;
    }
}

} // namespace quorvalin
