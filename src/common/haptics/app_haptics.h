#pragma once

#include <QCoroTask>
#include <QtGlobal>

#include <functional>
#include <optional>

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

    static AppHaptics &instance();

    QCoro::Task<void> selection();
    QCoro::Task<void> success();
    QCoro::Task<void> warning();
    // A selection click unless one was delivered less than 55 ms ago.
    QCoro::Task<void> selectionDebounced();
    // A selection click unless a counter tap was delivered less than 70 ms ago.
    QCoro::Task<void> counterTap();
    // Four light impacts 45 ms apart; dropped while another burst runs.
    QCoro::Task<void> errorBurst();

private:
    void deliver(Feedback feedback);
    // True (and the time remembered) when the last delivery is at least minimumGapMs old.
    static bool passDebounce(std::optional<qint64> &lastMicros, qint64 minimumGapMs);

    Sink m_sink;
    std::optional<qint64> m_lastSelectionMicros;
    std::optional<qint64> m_lastCounterTapMicros;
    bool m_burstRunning = false;
};

} // namespace quorvalin
