#pragma once

#include "features/async_feedback/services/operation_timeout_exception.h"
#include "platform/clock/time_limit.h"
#include "platform/errors/attempt.h"

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace quorvalin {

// One user-triggered operation with a busy state, a 90 s limit and the standard reports: the
// "operation_timeout" snack bar at the limit, the error dialog for any other failure. The
// caller gets the result, or nothing when the user has been told of a failure.
//
//   auto running = GuardedOperation::run<Report>([this] { return loadReport(); },
//                                                [this](bool busy) { setBusy(busy); });
//   const std::optional<Report> report = co_await running;
namespace GuardedOperation {

inline constexpr std::chrono::milliseconds kTimeLimit{90000};

// The result of run(): the operation's value (true for an operation without one).
template <typename T> using Result = std::optional<typename detail::TimeLimitState<T>::Value>;

// Shows the time-out snack bar on the root navigator, when one is shown.
void reportTimeout();
// The error dialog for the failure; completes when the dialog has closed.
QCoro::Task<void> presentFailure(std::exception_ptr failure);

template <typename T>
QCoro::Task<Result<T>> run(std::function<QCoro::Task<T>()> operation, std::function<void(bool busy)> onBusy)
{
    if (onBusy)
        onBusy(true);
    // A late answer after the limit is dropped by withTimeLimit; the operation is not stopped.
    std::exception_ptr failure;
    Result<T> result;
    try {
        auto limited = attempt(withTimeLimit(operation(), kTimeLimit));
        const Attempt<Result<T>> outcome = co_await limited;
        failure = outcome.failure;
        if (!failure) {
            if (outcome.value->has_value())
                result = *outcome.value;
            else
                failure = std::make_exception_ptr(OperationTimeoutException());
        }
    } catch (...) {
        // operation() itself threw before it made a task.
        failure = std::current_exception();
    }
    if (failure) {
        result.reset();
        bool timedOut = false;
        try {
            std::rethrow_exception(failure);
        } catch (const OperationTimeoutException &) {
            timedOut = true;
        } catch (...) {
            // Presented below, outside the handler.
        }
        if (timedOut) {
            reportTimeout();
        } else {
            auto presenting = attempt(presentFailure(failure));
            const Attempt<void> presented = co_await presenting;
            if (presented.failure) {
                if (onBusy)
                    onBusy(false);
                std::rethrow_exception(presented.failure);
            }
        }
    }
    if (onBusy)
        onBusy(false);
    co_return result;
}

} // namespace GuardedOperation

} // namespace quorvalin
