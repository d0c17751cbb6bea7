/*
 * Runs a step function repeatedly through zero-delay timers, one call per timer. The shared
 * pointer to the step is both the running flag and the run's identity. Index runs are built on the
 * same mechanism, keeping their position inside the step.
 */
#include "common/lists/idle_steps.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

namespace quorvalin {

void IdleSteps::start(std::function<bool()> step)
{
    m_step = std::make_shared<std::function<bool()>>(std::move(step));
    scheduleNext();
}

void IdleSteps::startOverIndices(std::function<std::size_t()> count, std::function<void(std::size_t)> each, std::size_t perSlice)
{
    start([count = std::move(count), each = std::move(each), perSlice, next = std::size_t(0)]() mutable {
        // 4500 indices at 2000 a slice end at 2000, 4000, 4500.
        const std::size_t end = std::min(count(), next + perSlice);
        for (; next < end; ++next)
            each(next);
        return next < count();
    });
}

void IdleSteps::stop()
{
    m_next.cancel();
    m_step = nullptr;
}

void IdleSteps::scheduleNext()
{
    m_next = Clock::instance().singleShot(std::chrono::milliseconds(0), [this] {
        // Held while it runs: the step may start a new run (which schedules itself) or stop this one.
        const std::shared_ptr<std::function<bool()>> step = m_step;
        if (!step)
            return;
        const bool more = (*step)();
        // Another pointer means the step restarted or stopped the run.
        if (m_step != step)
            return;
        if (more)
            scheduleNext();
        else
            m_step = nullptr;
    });
}

} // namespace quorvalin
