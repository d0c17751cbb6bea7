#pragma once

#include "platform/clock/clock.h"
#include "platform/cloud/cloud_exception.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <exception>
#include <type_traits>
#include <utility>

namespace quorvalin {

// Repeats a cloud call that failed for a passing reason: at most three attempts, 300 ms after
// the first failure and 600 ms after the second (timers of the process clock, so other work
// runs in between). Only cloud errors with a transient code are repeated; any other error, and
// the third transient one, reaches the caller as it was thrown. The action is called afresh for
// each attempt and must be safe to repeat: "deadline-exceeded" may follow a commit that was
// applied. Committing one batch made outside the action is (see CloudDatabase::commit).
namespace FirestoreRetry {

inline constexpr int maxAttempts = 3;
inline constexpr std::chrono::milliseconds firstDelay{300};

inline bool isTransientCode(const QString &code)
{
    return code == QLatin1String("unavailable") || code == QLatin1String("deadline-exceeded")
           || code == QLatin1String("resource-exhausted") || code == QLatin1String("aborted");
}

inline bool isTransient(const std::exception_ptr &error)
{
    const std::optional<QString> code = cloudErrorCodeOf(error);
    return code && isTransientCode(*code);
}

// The wait after failed attempt n (1-based).
inline std::chrono::milliseconds delayAfterAttempt(int attempt) { return firstDelay * (1 << (attempt - 1)); }

// action: a callable returning QCoro::Task<T>; gives the action's value.
template <typename Action>
std::invoke_result_t<Action &> run(Action action)
{
    for (int attempt = 1;; ++attempt) {
        try {
            auto attempting = action();
            if constexpr (std::is_void_v<typename std::invoke_result_t<Action &>::value_type>) {
                co_await attempting;
                co_return;
            } else {
                auto value = co_await attempting;
                co_return value;
            }
        } catch (...) {
            if (attempt >= maxAttempts || !isTransient(std::current_exception()))
                throw;
        }
        auto waiting = Clock::instance().sleep(delayAfterAttempt(attempt));
        co_await waiting;
    }
}

} // namespace FirestoreRetry

} // namespace quorvalin
