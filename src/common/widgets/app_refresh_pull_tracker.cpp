/*
 * Combines scroll positions, gesture statuses and the start and end of a refresh into one pull
 * state, from which the indicator's look is computed. Scroll updates set the distance and give the
 * tick, while the static functions only calculate and keep nothing. A refreshStarted has to be
 * followed by refreshFinished, because scroll input is dropped in between.
 */
#include "common/widgets/app_refresh_pull_tracker.h"

#include "common/haptics/app_haptics.h"
#include "core/utils/app_error_handler.h"
#include "core/utils/detached_task.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace quorvalin {

namespace {
constexpr double kPullTurn = 0.85;
constexpr double kScaleFloor = 0.55;
} // namespace

AppRefreshPullTracker::AppRefreshPullTracker(QObject *parent)
    : QObject(parent),
      m_haptic([] { DetachedTask::start(AppHaptics::instance().selection()); }),
      m_failureSink([](const QString &text) {
          AppErrorHandler::instance().reportUncaught(std::make_exception_ptr(std::runtime_error(text.toStdString())));
      })
{
}

double AppRefreshPullTracker::pullProgress(bool refreshing, Status status, double pullDistance)
{
    if (refreshing || status == Status::Armed || status == Status::Snap)
        return 1;
    // A pull of 20 gives 0.25, and one of 100 is capped at 1.
    return std::clamp(pullDistance / kFullProgressDistance, 0.0, 1.0);
}

bool AppRefreshPullTracker::isIndicatorShown(bool refreshing, Status status, double pullDistance)
{
    return refreshing || status == Status::Armed || status == Status::Snap || pullDistance >= kShowDistance;
}

double AppRefreshPullTracker::indicatorTop(double edgeOffset, double displacement, double progress)
{
    return edgeOffset + displacement * progress;
}

double AppRefreshPullTracker::indicatorOpacity(bool refreshing, double progress)
{
    return refreshing ? 1 : progress;
}

double AppRefreshPullTracker::indicatorScale(bool refreshing, double progress)
{
    // Grows from 0.55 at no progress through 0.775 at half to 1 at full pull.
    return refreshing ? 1 : kScaleFloor + (1 - kScaleFloor) * progress;
}

double AppRefreshPullTracker::indicatorRotation(bool refreshing, double progress, double spinValue)
{
    // Half progress gives 0.5 * 0.85 * 360 = 153 degrees.
    return (refreshing ? spinValue : progress * kPullTurn) * 360;
}

double AppRefreshPullTracker::overscroll(double minScrollExtent, double position, bool byUserDrag)
{
    const double beyond = minScrollExtent - position;
    return beyond > 0 && byUserDrag ? beyond : 0;
}

void AppRefreshPullTracker::setPullDistance(double distance)
{
    m_pullDistance = distance;
    Q_EMIT changed();
}

void AppRefreshPullTracker::scrollUpdated(double minScrollExtent, double position, bool byUserDrag)
{
    if (m_refreshing || m_disposed)
        return;
    const double pulled = overscroll(minScrollExtent, position, byUserDrag);
    // Compared with the stored distance, not the last one seen, so slow movement adds up: from 10,
    // a pull of 10.4 is skipped and 10.6 is stored. The return to 0 is exempt from the step, so no
    // small remainder stays behind.
    if (pulled != 0 && std::abs(pulled - m_pullDistance) > kRebuildStep)
        setPullDistance(pulled);
    else if (pulled == 0 && m_pullDistance != 0)
        setPullDistance(0);

    // Tests the fresh value, as the stored one may lag by up to the step. The flag clears only at
    // 0, so 85, 70, 85 ticks once.
    if (pulled >= kFullProgressDistance && !m_thresholdSignalled) {
        m_thresholdSignalled = true;
        Q_EMIT changed();
        if (m_haptic)
            m_haptic();
    } else if (pulled <= 0 && m_thresholdSignalled) {
        m_thresholdSignalled = false;
        Q_EMIT changed();
    }
}

void AppRefreshPullTracker::scrollEnded()
{
    if (m_refreshing || m_disposed)
        return;
    m_thresholdSignalled = false;
    if (m_pullDistance != 0)
        m_pullDistance = 0;
    Q_EMIT changed();
}

void AppRefreshPullTracker::applyStatus(Status status)
{
    if (m_disposed)
        return;
    m_status = status;
    if (status == Status::None || status == Status::Canceled || status == Status::Done)
        m_pullDistance = 0;
    Q_EMIT changed();
}

void AppRefreshPullTracker::refreshStarted()
{
    m_refreshing = true;
    Q_EMIT changed();
}

void AppRefreshPullTracker::refreshFinished(bool succeeded, const QString &failureText)
{
    if (succeeded && !m_disposed && m_haptic)
        m_haptic();
    // The flags are cleared even after dispose; only the signal and the visible state are held
    // back.
    m_refreshing = false;
    m_thresholdSignalled = false;
    if (!m_disposed) {
        m_pullDistance = 0;
        // A status left at Snap would keep the indicator shown at full progress after the refresh.
        if (m_status == Status::Snap || m_status == Status::Refresh)
            m_status = Status::Done;
        Q_EMIT changed();
    }
    // Not tied to m_disposed, so a failure is still reported when the indicator has gone.
    if (!succeeded && m_failureSink)
        m_failureSink(failureText);
}

void AppRefreshPullTracker::dispose()
{
    m_disposed = true;
}

} // namespace quorvalin
