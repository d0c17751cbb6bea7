#pragma once

#include "platform/clock/clock.h"

#include <QCoroTask>
#include <QtGlobal>

#include <coroutine>
#include <functional>
#include <optional>
#include <utility>

namespace quorvalin {

// Haptic feedback for selections, counters and errors. The desktop has no haptic engine, so the
// process-wide instance delivers to a sink that does nothing; the debouncing and the burst rule
// are kept so that callers behave the same everywhere, and tests observe the deliveries.
class AppHaptics {
public:
    enum class Feedback { SelectionClick, Success, Warning, LightImpact };
    // Delivers one feedback; may throw when the platform fails.
    using Sink = std::function<void(Feedback)>;

    static constexpr qint64 selectionDebounceMs = 55;
    static constexpr qint64 counterTapDebounceMs = 70;
    static constexpr int errorBurstImpacts = 4;
    static constexpr qint64 errorBurstGapMs = 45;

    explicit AppHaptics(Sink sink = {});
    // A burst waiting between two impacts ends here (its task completes).
    ~AppHaptics();
    // A running burst refers to its haptics.
    AppHaptics(const AppHaptics &) = delete;
    AppHaptics &operator=(const AppHaptics &) = delete;

    static AppHaptics &instance();
    // Where the deliveries go from now on (tests of QML elements record those of the instance).
    void replaceSinkForTests(Sink sink) { m_sink = std::move(sink); }

    QCoro::Task<void> selection();
    QCoro::Task<void> success();
    QCoro::Task<void> warning();
    // A selection click unless one was delivered less than 55 ms ago.
    QCoro::Task<void> selectionDebounced();
    // A selection click unless a counter tap was delivered less than 70 ms ago.
    QCoro::Task<void> counterTap();
    // Four light impacts 45 ms apart; dropped while another burst runs. Dropping the returned
    // task does not stop the burst: a QCoro task lets its coroutine run on.
    QCoro::Task<void> errorBurst();

private:
    class BurstGap;

    void deliver(Feedback feedback);
    // Resumes the burst waiting in its gap; ranOut is false when the gap is cut short.
    void endBurstGap(bool ranOut);
    // True (and the time remembered) when the last delivery is at least minimumGapMs old.
    static bool passDebounce(std::optional<qint64> &lastMicros, qint64 minimumGapMs);

    Sink m_sink;
    std::optional<qint64> m_lastSelectionMicros;
    std::optional<qint64> m_lastCounterTapMicros;
    bool m_burstRunning = false;
    // The gap between two impacts that a burst is waiting in.
    TimerHandle m_burstGap;
    std::coroutine_handle<> m_burstWaiting;
    bool m_burstGapRanOut = false;
};

} // namespace quorvalin
