/*
 * Tracks a finger's y positions and decides on release whether the sheet goes. press sets the
 * reference y, each move adds the change since the last y to the offset, and release weighs offset
 * and velocity. The velocity comes from timed samples that are trimmed as new ones arrive.
 */
#include "common/widgets/app_sheet_drag_dismiss.h"

#include "platform/clock/clock.h"

#include <algorithm>

namespace quorvalin {

namespace {

double sheetDragNowMs()
{
    return double(Clock::instance().nowMicrosecondsSinceEpoch()) / 1000.0;
}

} // namespace

double AppSheetDragDismiss::offsetAfter(double offset, double delta)
{
    return std::max(0.0, offset + delta);
}

bool AppSheetDragDismiss::dismisses(double offset, double velocity)
{
    return offset >= kDismissOffset || velocity >= kDismissVelocity;
}

void AppSheetDragDismiss::press(double y)
{
    m_samples.clear();
    m_lastY = y;
    record(y);
}

void AppSheetDragDismiss::move(double y)
{
    setDragging(true);
    // Clamping happens at each move: 30 px up at offset 0 stays 0, and the next 10 px down gives
    // 10 at once.
    setOffset(offsetAfter(m_offset, y - m_lastY));
    m_lastY = y;
    record(y);
}

bool AppSheetDragDismiss::release()
{
    const bool dismiss = dismisses(m_offset, velocity());
    m_samples.clear();
    if (!dismiss)
        cancel();
    return dismiss;
}

void AppSheetDragDismiss::cancel()
{
    m_samples.clear();
    setOffset(0);
    setDragging(false);
}

double AppSheetDragDismiss::velocity() const
{
    if (m_samples.size() < 2)
        return 0;
    const Sample &last = m_samples.back();
    // Old samples are dropped only when a new one is recorded, so a resting finger would keep its
    // speed without this check.
    if (sheetDragNowMs() - last.ms > kRestMs)
        return 0;
    const Sample &first = m_samples.front();
    const double span = last.ms - first.ms;
    // 40 px over 50 ms gives 800, enough to dismiss at any offset.
    return span > 0 ? (last.y - first.y) / span * 1000.0 : 0;
}

void AppSheetDragDismiss::record(double y)
{
    const double now = sheetDragNowMs();
    m_samples.push_back({now, y});
    while (m_samples.size() > 1 && now - m_samples.front().ms > kVelocityWindowMs)
        m_samples.pop_front();
}

void AppSheetDragDismiss::setOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    Q_EMIT offsetChanged();
}

void AppSheetDragDismiss::setDragging(bool dragging)
{
    if (dragging == m_dragging)
        return;
    m_dragging = dragging;
    Q_EMIT draggingChanged();
}

} // namespace quorvalin
