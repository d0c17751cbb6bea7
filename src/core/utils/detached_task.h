#pragma once

#include <QCoroTask>

#include <exception>
#include <functional>

namespace quorvalin {

// Fire-and-forget work: event handlers and listeners start their asynchronous work here
// instead of dropping a task, whose failure would otherwise vanish unseen.
namespace DetachedTask {

using FailureHandler = std::function<void(std::exception_ptr)>;

// Lets the task run to its end on its own; what it throws goes to the error handler
// (AppErrorHandler::reportUncaught), which shows it unless the failure is an expected one.
void start(QCoro::Task<void> task);
// The same with the caller's own handling of a failure (a debug line, for work whose failures
// are expected).
void start(QCoro::Task<void> task, FailureHandler onFailure);

} // namespace DetachedTask

} // namespace quorvalin
