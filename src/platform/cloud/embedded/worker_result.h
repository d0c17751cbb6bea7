#pragma once

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent>

#include <exception>
#include <memory>
#include <optional>

namespace quorvalin {

// Plain values in, an outcome or the failure out: what crosses to and from a store's thread.
template <typename T> struct WorkerResult {
    std::optional<T> value;
    std::exception_ptr error;

    T take()
    {
        if (error)
            std::rethrow_exception(error);
        return std::move(*value);
    }
};

// Runs work on the pool; its exception is carried back to the awaiting thread.
template <typename T, typename Work> QFuture<std::shared_ptr<WorkerResult<T>>> onWorker(QThreadPool &pool, Work work)
{
    // The result travels shared: QFuture copies its results.
    return QtConcurrent::run(&pool, [work = std::move(work)]() {
        auto result = std::make_shared<WorkerResult<T>>();
        try {
            result->value = work();
        } catch (...) {
            result->error = std::current_exception();
        }
        return result;
    });
}

} // namespace quorvalin
