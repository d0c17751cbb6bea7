#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace quorvalin {

// What an awaited task gave: its value, or the failure it threw. A coroutine cannot co_await
// inside a catch handler, so work that must follow a failure (undoing a step, then passing the
// failure on) awaits the attempt, looks at `failure` and rethrows it afterwards:
//
//   auto adopting = attempt(adoptSession(user));
//   const Attempt<void> adopted = co_await adopting;
//   if (adopted.failure) {
//       auto undoing = deleteAccount(user);
//       co_await undoing;
//       std::rethrow_exception(adopted.failure);
//   }
template <typename T> struct Attempt {
    std::optional<T> value; // set when the task succeeded
    std::exception_ptr failure; // set when it threw

    bool succeeded() const { return !failure; }
};

template <> struct Attempt<void> {
    std::exception_ptr failure;

    bool succeeded() const { return !failure; }
};

// Awaits the task and captures whatever it throws.
template <typename T> QCoro::Task<Attempt<T>> attempt(QCoro::Task<T> task)
{
    Attempt<T> result;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
        } else {
            T value = co_await task;
            result.value.emplace(std::move(value));
        }
    } catch (...) {
        result.failure = std::current_exception();
    }
    co_return result;
}

} // namespace quorvalin
