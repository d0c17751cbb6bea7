#include "common/haptics/app_haptics.h"

#include "platform/clock/clock.h"

#include <chrono>

namespace quorvalin {

AppHaptics::AppHaptics(Sink sink) : m_sink(std::move(sink)) {}

AppHaptics &AppHaptics::instance()
{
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
    // Cleared on every way out: the end, a failed delivery, or the task being dropped mid-wait.
    struct ClearOnExit {
        bool &running;
        ~ClearOnExit() { running = false; }
    } clear{m_burstRunning};
    for (int impact = 1; impact <= errorBurstImpacts; ++impact) {
        deliver(Feedback::LightImpact);
        if (impact < errorBurstImpacts) {
            auto gap = Clock::instance().sleep(std::chrono::milliseconds(errorBurstGapMs));
            co_await gap;
        }
    }
}

} // namespace quorvalin
