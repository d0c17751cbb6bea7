/*
 * Runs the pull as a small state machine whose changes all go through report. Movement switches
 * between Drag and Armed or cancels, and a release either cancels or starts the refresh.
 */
#include "common/widgets/app_pull_to_refresh_gesture.h"

namespace quorvalin {

AppPullToRefreshGesture::AppPullToRefreshGesture(QObject *parent) : QObject(parent) {}

void AppPullToRefreshGesture::report(Status status)
{
    if (status == m_status)
        return;
    // Stored before the signal, so slots that read status see the new value.
    m_status = status;
    Q_EMIT statusReported(status);
}

void AppPullToRefreshGesture::moved(double overshoot, bool byUserDrag)
{
    // A refresh on its way ignores the list until it ends.
    if (m_status == Status::Snap || m_status == Status::Refresh)
        return;
    if (!byUserDrag)
        return;
    if (overshoot <= 0) {
        if (m_status == Status::Drag || m_status == Status::Armed)
            report(Status::Canceled);
        return;
    }
    // 79 is Drag and 80 is Armed; sliding back to 50 disarms again.
    report(overshoot >= kArmDistance ? Status::Armed : Status::Drag);
}

void AppPullToRefreshGesture::released()
{
    if (m_status == Status::Armed) {
        report(Status::Snap);
        report(Status::Refresh);
        // Status is already Refresh here, so a slot that calls refreshEnded at once is not
        // ignored.
        Q_EMIT refreshRequested();
    } else if (m_status == Status::Drag) {
        report(Status::Canceled);
    }
}

void AppPullToRefreshGesture::refreshEnded()
{
    if (m_status == Status::Snap || m_status == Status::Refresh)
        report(Status::Done);
}

} // namespace quorvalin
