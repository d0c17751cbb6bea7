#pragma once

#include <QCoroTask>

namespace quorvalin::test {

// Runs a task to its end on the test's event loop and returns its result.
template <typename T> T run(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

} // namespace quorvalin::test
