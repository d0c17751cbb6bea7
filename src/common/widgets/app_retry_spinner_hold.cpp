/*
 * Derives spinning from busy, stretching short work to a minimum visible time. Going busy records
 * the start; going idle either stops the spinner or schedules the stop for the time left.
 */
#include "common/widgets/app_retry_spinner_hold.h"

#include <algorithm>

namespace quorvalin {

AppRetrySpinnerHold::AppRetrySpinnerHold(QObject *parent) : QObject(parent) {}

std::chrono::milliseconds AppRetrySpinnerHold::remainingHold(std::chrono::milliseconds shownFor)
{
    // Shown for 300 ms leaves 900 ms; shown for 1500 ms leaves 0, not a negative delay.
    return std::max(std::chrono::milliseconds(0), kMinimumVisible - shownFor);
}

void AppRetrySpinnerHold::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();

    Clock &clock = Clock::instance();
    if (busy) {
        // A retry that starts again while the last one is still held keeps spinning and counts anew.
        m_release.cancel();
        m_startedAtMicroseconds = clock.nowMicrosecondsSinceEpoch();
        setSpinning(true);
        return;
    }
    // The division drops fractions, so 1199.9 ms counts as 1199 and holds 1 ms more.
    const auto shownFor = std::chrono::milliseconds((clock.nowMicrosecondsSinceEpoch() - m_startedAtMicroseconds) / 1000);
    const std::chrono::milliseconds remaining = remainingHold(shownFor);
    if (remaining.count() == 0) {
        setSpinning(false);
        return;
    }
    // The handle is kept so that a new busy phase can cancel this stop.
    m_release = clock.singleShot(remaining, [this] { setSpinning(false); });
}

void AppRetrySpinnerHold::setSpinning(bool spinning)
{
    if (spinning == m_spinning)
        return;
    m_spinning = spinning;
    Q_EMIT spinningChanged();
}

} // namespace quorvalin
