#pragma once

#include "platform/clock/clock.h"

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace quorvalin {

namespace detail {

template <typename T> struct TimeLimitState {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Value> value;
    std::exception_ptr failure;
    bool settled = false; // the task ended or the time ran out, whichever came first
    std::coroutine_handle<> waiter;

    void settle()
    {
        if (settled)
            return;
        settled = true;
        if (waiter)
            std::exchange(waiter, nullptr).resume();
    }
};

template <typename T> QCoro::Task<void> runInto(std::shared_ptr<TimeLimitState<T>> state, QCoro::Task<T> task)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            if (!state->settled)
                state->value = true;
        } else {
            T value = co_await task;
            if (!state->settled)
                state->value.emplace(std::move(value));
        }
    } catch (...) {
        if (!state->settled)
            state->failure = std::current_exception();
    }
    state->settle();
}

template <typename T> struct TimeLimitAwaiter {
    std::shared_ptr<TimeLimitState<T>> state;
    // A waiting coroutine that is destroyed must not be resumed later.
    ~TimeLimitAwaiter()
    {
        if (!state->settled)
            state->waiter = nullptr;
    }
    bool await_ready() const noexcept { return state->settled; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
    void await_resume() const noexcept {}
};

} // namespace detail

// Awaits the task for at most `limit` on the clock. Gives the task's value (true for a void
// task), or nothing when the time ran out first; a failure of the task within the limit is
// thrown. After a time-out the task goes on by itself and its outcome is dropped.
template <typename T>
QCoro::Task<std::optional<typename detail::TimeLimitState<T>::Value>> withTimeLimit(QCoro::Task<T> task, std::chrono::milliseconds limit,
                                                                                    Clock &clock = Clock::instance())
{
    auto state = std::make_shared<detail::TimeLimitState<T>>();
    TimerHandle timer = clock.singleShot(limit, [state] { state->settle(); });
    // Dropping the returned task lets it run to its end on its own.
    detail::runInto(state, std::move(task));
    detail::TimeLimitAwaiter<T> settled{state};
    co_await settled;
    timer.cancel();
    if (state->failure)
        std::rethrow_exception(state->failure);
    co_return state->value;
}

} // namespace quorvalin
