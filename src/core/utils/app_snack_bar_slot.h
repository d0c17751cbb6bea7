#pragma once

#include "platform/clock/clock.h"

#include <QtGlobal>

#include <chrono>
#include <functional>
#include <optional>

namespace quorvalin {

// The one snack bar on screen: its entry, its 4 s timer on Clock and the dismiss action its view
// registers. Every call names its entry, so a timer, registration or removal of a bar that was
// replaced never touches its successor.
class AppSnackBarSlot {
public:
    static constexpr std::chrono::milliseconds kDisplayTime{4000};

    // Clears the current bar (its timer stopped, its dismiss action forgotten, its view removed
    // at once through removeNow) and makes a new current entry, whose timer starts now.
    quint64 begin(std::function<void()> removeNow);
    // Kept only while the entry is the current one.
    void registerDismiss(quint64 entry, std::function<void()> dismiss);
    // A dismissal has started (a tap or the timer): the timer of the current entry stops.
    void cancelTimer(quint64 entry);
    // The entry's view is gone: forgets it when it is still the current one.
    void removed(quint64 entry);

    std::optional<quint64> current() const { return m_current; }
    bool isTimerRunning() const { return m_timer.isActive(); }

private:
    void timerFired(quint64 entry);

    quint64 m_nextEntry = 1;
    std::optional<quint64> m_current;
    std::function<void()> m_removeNow;
    std::function<void()> m_dismiss;
    TimerHandle m_timer;
};

} // namespace quorvalin
