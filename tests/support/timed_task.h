#pragma once

#include "platform/clock/clock.h"

#include <QCoroTask>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

namespace quorvalin::test {

// A task that a test starts and then drives by advancing virtual time: whether it has ended,
// when (Clock time), and with what.
template <typename T> struct TimedOutcome {
    bool finished = false;
    qint64 finishedAtMicros = 0;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr failure;
};

template <typename T> QCoro::Task<void> timeTask(QCoro::Task<T> task, std::shared_ptr<TimedOutcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome->value = true;
        } else {
            T value = co_await task;
            outcome->value.emplace(std::move(value));
        }
    } catch (...) {
        outcome->failure = std::current_exception();
    }
    outcome->finishedAtMicros = Clock::instance().nowMicrosecondsSinceEpoch();
    outcome->finished = true;
}

// Starts the task; keep the returned handle alive until it has finished.
template <typename T> struct TimedTask {
    explicit TimedTask(QCoro::Task<T> task)
        : outcome(std::make_shared<TimedOutcome<T>>()), runner(timeTask<T>(std::move(task), outcome))
    {
    }
    bool finished() const { return outcome->finished; }
    // Milliseconds from `startMicros` to the end.
    qint64 finishedAfterMs(qint64 startMicros) const { return (outcome->finishedAtMicros - startMicros) / 1000; }

    std::shared_ptr<TimedOutcome<T>> outcome;
    QCoro::Task<void> runner;
};

} // namespace quorvalin::test
