#include "core/utils/detached_task.h"

#include "core/utils/app_error_handler.h"
#include "platform/errors/attempt.h"

namespace quorvalin {

namespace {

QCoro::Task<void> detachedTaskRun(QCoro::Task<void> task, DetachedTask::FailureHandler onFailure)
{
    auto running = attempt(std::move(task));
    const Attempt<void> ran = co_await running;
    if (ran.failure && onFailure)
        onFailure(ran.failure);
}

} // namespace

void DetachedTask::start(QCoro::Task<void> task)
{
    start(std::move(task), [](std::exception_ptr failure) { AppErrorHandler::instance().reportUncaught(std::move(failure)); });
}

void DetachedTask::start(QCoro::Task<void> task, FailureHandler onFailure)
{
    // Dropping the wrapper lets it run to its end on its own.
    detachedTaskRun(std::move(task), std::move(onFailure));
}

} // namespace quorvalin
