#include "features/shell/controllers/app_shell_tab_pager_state.h"

#include "core/utils/ui_yield.h"

#include <algorithm>

namespace quorvalin {

namespace {

QCoro::Task<void> pagerWait(const std::function<QCoro::Task<void>()> &wait)
{
    if (wait) {
        auto waiting = wait();
        co_await waiting;
    } else {
        auto yielding = yieldToUi();
        co_await yielding;
    }
}

} // namespace

AppShellTabPagerState::AppShellTabPagerState(QObject *parent) : QObject(parent) {}

AppShellTabPagerState::~AppShellTabPagerState()
{
    // A sleeping warm-up wakes, sees the stop and ends here, so that nothing of it outlives us.
    m_warmUpStop.request_stop();
}

void AppShellTabPagerState::componentComplete()
{
    start(m_selectedIndex, m_pageCount);
}

void AppShellTabPagerState::start(int selectedIndex, int pageCount)
{
    m_selectedIndex = selectedIndex;
    m_pageCount = pageCount;
    m_started = true;
    m_currentIndex = selectedIndex;
    m_mounted.insert(selectedIndex);
    Q_EMIT stackChanged();
    schedulePrewarm();
}

void AppShellTabPagerState::update(int selectedIndex, int pageCount)
{
    const bool selectionChanged = selectedIndex != m_selectedIndex;
    const bool countChanged = pageCount != m_pageCount;
    m_selectedIndex = selectedIndex;
    if (!m_started) {
        m_pageCount = pageCount;
    } else if (countChanged) {
        m_pageCount = pageCount;
        // Pages beyond the new list are gone; the warm-up looks at the list from its start.
        m_mounted.removeIf([pageCount](int index) { return index >= pageCount; });
        m_prewarmCursor = 0;
        Q_EMIT stackChanged();
        schedulePrewarm();
    }
    if (selectionChanged)
        Q_EMIT selectedIndexChanged();
    if (countChanged)
        Q_EMIT pageCountChanged();
    if (m_started)
        apply();
}

void AppShellTabPagerState::setSelectedIndex(int index)
{
    update(index, m_pageCount);
}

void AppShellTabPagerState::setPageCount(int count)
{
    update(m_selectedIndex, count);
}

void AppShellTabPagerState::setVertical(bool vertical)
{
    if (m_vertical == vertical)
        return;
    m_vertical = vertical;
    Q_EMIT verticalChanged();
    Q_EMIT stackChanged();
}

void AppShellTabPagerState::apply()
{
    const int selected = m_selectedIndex;
    if (selected == m_currentIndex || selected < 0 || selected >= m_pageCount)
        return;
    m_mounted.insert(selected);
    // A running slide is cut short: its outgoing page drops out at once.
    m_slide.cancel();
    m_forward = m_currentIndex < selected;
    m_previousIndex = m_currentIndex;
    m_currentIndex = selected;
    Q_EMIT stackChanged();
    Q_EMIT slideStarted();
    m_slide = Clock::instance().singleShot(kSlideDuration, [this] { finishSlide(); });
}

void AppShellTabPagerState::finishSlide()
{
    m_previousIndex = -1;
    Q_EMIT stackChanged();
}

void AppShellTabPagerState::mount(int index)
{
    if (m_mounted.contains(index))
        return;
    m_mounted.insert(index);
    Q_EMIT stackChanged();
}

QList<int> AppShellTabPagerState::mountedIndices() const
{
    QList<int> indices(m_mounted.begin(), m_mounted.end());
    std::sort(indices.begin(), indices.end());
    return indices;
}

int AppShellTabPagerState::stackOrder(int index) const
{
    if (index == m_currentIndex)
        return m_pageCount + 1;
    if (index == m_previousIndex)
        return m_pageCount;
    return index;
}

QPointF AppShellTabPagerState::incomingFrom() const
{
    const double sign = m_forward ? 1.0 : -1.0;
    return m_vertical ? QPointF(0, sign) : QPointF(sign, 0);
}

QPointF AppShellTabPagerState::outgoingTo() const
{
    const double sign = m_forward ? -1.0 : 1.0;
    return m_vertical ? QPointF(0, sign) : QPointF(sign, 0);
}

bool AppShellTabPagerState::allMounted() const
{
    for (int index = 0; index < m_pageCount; ++index) {
        if (!m_mounted.contains(index))
            return false;
    }
    return true;
}

std::optional<int> AppShellTabPagerState::nextUnmountedIndex()
{
    const int count = m_pageCount;
    if (count <= 1)
        return std::nullopt;
    for (int step = 0; step < count; ++step) {
        const int index = ((m_prewarmCursor + step) % count + count) % count;
        if (!m_mounted.contains(index)) {
            m_prewarmCursor = index + 1;
            return index;
        }
    }
    return std::nullopt;
}

void AppShellTabPagerState::schedulePrewarm()
{
    if (m_prewarmScheduled || m_pageCount <= 1)
        return;
    m_prewarmScheduled = true;
    // Runs on by itself; it checks after every wait that this state still exists.
    auto warming = warmUp(QPointer<AppShellTabPagerState>(this), m_frames, m_warmUpStop.get_token());
    Q_UNUSED(warming);
}

QCoro::Task<void> AppShellTabPagerState::warmUp(QPointer<AppShellTabPagerState> self, Frames frames, std::stop_token stop)
{
    auto framing = pagerWait(frames.afterFrame);
    co_await framing;
    if (!self)
        co_return;
    auto settling = Clock::instance().sleep(kWarmUpDelay, stop);
    const bool settled = co_await settling;
    if (!settled)
        co_return;
    while (self) {
        if (self->allMounted())
            break;
        const std::optional<int> next = self->nextUnmountedIndex();
        if (!next)
            break;
        auto idling = pagerWait(frames.idle);
        co_await idling;
        if (!self)
            co_return;
        self->mount(*next);
        // Nothing follows the last page: no frame or pause to wait for.
        if (self->allMounted())
            break;
        auto drawing = pagerWait(frames.endOfFrame);
        co_await drawing;
        if (!self)
            co_return;
        auto pausing = Clock::instance().sleep(kWarmUpInterval, stop);
        const bool paused = co_await pausing;
        if (!paused)
            co_return;
    }
    if (self)
        self->m_prewarmScheduled = false;
}

} // namespace quorvalin
