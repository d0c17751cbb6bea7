#pragma once

#include <QEventLoop>

#include <QCoroTask>

#include <exception>
#include <optional>

namespace quorvalin::test {

// Runs a task to its end on the test's event loop and returns its result (or throws its
// exception). A task that is already finished (one that failed before its first wait) returns
// at once: the loop is only entered while the task still runs.
template <typename T> T run(QCoro::Task<T> &&task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    [[maybe_unused]] std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    auto driver = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                result = true;
            } else {
                result.emplace(co_await std::move(task));
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    }();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace quorvalin::test
