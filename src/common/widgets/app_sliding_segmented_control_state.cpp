/*
 * Keeps the thumb, the selected segment and the highlighted segment in step with the owner's value
 * and the user's gestures. A tap or the end of a drag highlights a segment and asks the owner for
 * its value through a signal; m_value itself changes only in setValue, which then moves selection,
 * highlight and thumb together. All thumb movement goes through one spring animator, whose value
 * is also the offset that a drag builds on.
 */
#include "common/widgets/app_sliding_segmented_control_state.h"

#include "core/utils/detached_task.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quorvalin {

double AppSlidingSegmentedControlState::thumbWidthFor(double trackWidth, int segmentCount)
{
    if (segmentCount < 1 || !std::isfinite(trackWidth) || trackWidth <= 0)
        return 0;
    return trackWidth / segmentCount;
}

double AppSlidingSegmentedControlState::clampOffset(double offset, double thumbWidth, int segmentCount)
{
    // With no segments the product is negative or zero; the floor of 0 keeps the upper bound from
    // falling below the lower one, which std::clamp requires.
    const double last = std::max(0.0, thumbWidth * (segmentCount - 1));
    return std::clamp(offset, 0.0, last);
}

int AppSlidingSegmentedControlState::nearestSegment(double offset, double thumbWidth, int segmentCount)
{
    if (thumbWidth <= 0 || segmentCount < 1)
        return 0;
    // With a thumb 100 wide, offset 149 gives segment 1 and 150 gives segment 2. The clamp runs on
    // the double, so a huge offset is brought into range before the conversion to int.
    const double nearest = std::floor(offset / thumbWidth + 0.5);
    return int(std::clamp(nearest, 0.0, double(segmentCount - 1)));
}

int AppSlidingSegmentedControlState::releaseSegment(double offset, double velocity, double thumbWidth,
                                                    int segmentCount)
{
    // At offset 40 with width 100, a release at 1000 px/s projects to 120 and takes segment 1,
    // though the thumb itself is still nearest to segment 0.
    const double projected = clampOffset(offset + kReleaseProjectionSeconds * velocity, thumbWidth, segmentCount);
    return nearestSegment(projected, thumbWidth, segmentCount);
}

EdgeInsets AppSlidingSegmentedControlState::defaultTrackPadding(bool compact)
{
    return EdgeInsets::all(compact ? 1 : 2);
}

EdgeInsets AppSlidingSegmentedControlState::defaultSegmentPadding(bool compact)
{
    return compact ? EdgeInsets(6, 1, 6, 1) : EdgeInsets(10, 8, 10, 8);
}

AppSlidingSegmentedControlState::AppSlidingSegmentedControlState(QObject *parent)
    : QObject(parent), m_haptics(&AppHaptics::instance()), m_thumb(kThumbSpring)
{
    connect(&m_thumb, &AppSpringAnimator::valueChanged, this, &AppSlidingSegmentedControlState::thumbOffsetChanged);
}

void AppSlidingSegmentedControlState::setKeys(const QVariantList &keys)
{
    if (keys == m_keys)
        return;
    const bool countChanged = keys.size() != m_keys.size();
    m_keys = keys;
    Q_EMIT keysChanged();
    // New labels or values alone leave the thumb and the selection where they are.
    if (countChanged) {
        Q_EMIT trackWidthChanged(); // the thumb width follows the count
        syncFromOwner(!m_dragging);
    }
}

void AppSlidingSegmentedControlState::setValue(const QVariant &value)
{
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT valueChanged();
    // During a drag the thumb jumps instead of springing, and the next dragUpdate goes on from the
    // new place.
    syncFromOwner(!m_dragging);
}

void AppSlidingSegmentedControlState::setAnimationsDisabled(bool disabled)
{
    if (disabled == m_thumb.animationsDisabled())
        return;
    m_thumb.setAnimationsDisabled(disabled);
    Q_EMIT animationsDisabledChanged();
}

void AppSlidingSegmentedControlState::setTrackWidth(double width)
{
    // Not yet laid out (or squeezed below its padding): no track.
    if (!(width > 0))
        width = 0;
    if (width == m_trackWidth)
        return;
    const double previous = m_trackWidth;
    m_trackWidth = width;
    Q_EMIT trackWidthChanged();
    if (m_dragging)
        return;
    // Before this the thumb width was 0, so the thumb had no meaningful place to move from and is
    // put on its segment at once.
    if (previous == 0) {
        placeThumbOnSelection();
        return;
    }
    // Measured during layout: the thumb moves once the frame is done, unless a drag began.
    m_resizePlacement = Clock::instance().singleShot(std::chrono::milliseconds(0), [this] {
        if (!m_dragging)
            placeThumbOnSelection();
    });
}

void AppSlidingSegmentedControlState::placeThumbOnSelection()
{
    m_thumb.jumpTo(thumbWidth() * m_selectedIndex);
}

void AppSlidingSegmentedControlState::syncFromOwner(bool animate)
{
    const int found = int(m_keys.indexOf(m_value));
    // A value that is not among the keys gives -1 and falls back to the first segment.
    const int index = std::max(found, 0);
    if (index != m_selectedIndex) {
        m_selectedIndex = index;
        Q_EMIT selectedIndexChanged();
    }
    if (index != m_highlightedIndex) {
        m_highlightedIndex = index;
        Q_EMIT highlightedIndexChanged();
    }
    const double target = thumbWidth() * index;
    if (animate && thumbWidth() > 0)
        m_thumb.springTo(target);
    else
        m_thumb.jumpTo(target);
}

void AppSlidingSegmentedControlState::highlight(int index)
{
    if (index == m_highlightedIndex)
        return;
    m_highlightedIndex = index;
    Q_EMIT highlightedIndexChanged();
    // Reached only when the highlight changes, so a drag within one segment gives no further
    // ticks.
    DetachedTask::start(m_haptics->selectionDebounced());
}

void AppSlidingSegmentedControlState::selectIndex(int index, bool animate)
{
    if (index < 0 || index >= m_keys.size())
        return;
    highlight(index);
    // Only a request: selectedIndex stays until the owner sets the value. Choosing the current
    // value again sends no request, so the thumb is sprung back from here.
    if (m_keys.at(index) != m_value)
        Q_EMIT changeRequested(m_keys.at(index));
    else if (animate)
        m_thumb.springTo(index * thumbWidth());
}

void AppSlidingSegmentedControlState::tap(int index)
{
    if (index < 0 || index >= m_keys.size())
        return;
    selectIndex(index, false);
    m_thumb.springTo(index * thumbWidth());
}

void AppSlidingSegmentedControlState::dragStart()
{
    if (!m_dragging) {
        m_dragging = true;
        Q_EMIT draggingChanged();
    }
    // Freezes a running spring at its present value, so the drag starts from the offset on screen
    // and not from the spring's target.
    m_thumb.stop();
}

void AppSlidingSegmentedControlState::dragUpdate(double dx)
{
    const double width = thumbWidth();
    const int count = int(m_keys.size());
    if (width <= 0)
        return;
    m_thumb.jumpTo(clampOffset(m_thumb.value() + dx, width, count));
    highlight(nearestSegment(m_thumb.value(), width, count));
}

void AppSlidingSegmentedControlState::dragEnd(double velocity)
{
    // Cleared before selectIndex: an owner that sets the value directly in its changeRequested
    // handler would otherwise make the thumb jump, leaving no distance to spring.
    if (m_dragging) {
        m_dragging = false;
        Q_EMIT draggingChanged();
    }
    const double width = thumbWidth();
    if (width <= 0)
        return;
    const int chosen = releaseSegment(m_thumb.value(), velocity, width, int(m_keys.size()));
    selectIndex(chosen, true);
    // Comes after selectIndex, which may already have started a spring without velocity; this one
    // replaces it and carries on at the speed of the release.
    m_thumb.springTo(chosen * width, velocity);
}

} // namespace quorvalin
