#pragma once

#include "platform/clock/clock.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace quorvalin {

// Long preparation done a slice at a time between events, so that it never holds the UI
// thread for long: each slice runs on its own turn of the event loop until the step says that
// nothing is left. Starting again drops the run in progress; destroying the object stops it.
class IdleSteps {
public:
    // About two milliseconds of record preparation.
    static constexpr std::size_t kIndicesPerSlice = 2000;

    IdleSteps() = default;
    IdleSteps(const IdleSteps &) = delete;
    IdleSteps &operator=(const IdleSteps &) = delete;

    // `step` does one slice and returns whether more is left.
    void start(std::function<bool()> step);
    // Runs `each(index)` for every index below `count()`, `perSlice` of them a turn; the count is
    // read again each turn, as the list may change in between.
    void startOverIndices(std::function<std::size_t()> count, std::function<void(std::size_t)> each, std::size_t perSlice = kIndicesPerSlice);
    void stop();
    bool isRunning() const { return bool(m_step); }

private:
    void scheduleNext();

    std::shared_ptr<std::function<bool()>> m_step;
    TimerHandle m_next;
};

} // namespace quorvalin
