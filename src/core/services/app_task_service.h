#pragma once

#include <QCoroTask>

namespace quorvalin {

// Leaving the application from its last page. The desktop has no task to move to the
// background, so the request changes nothing and answers false, as a refused request does.
namespace AppTaskService {

inline QCoro::Task<bool> moveTaskToBackground()
{
    co_return false;
}

inline QCoro::Task<void> setStatusBarVisible(bool)
{
    co_return;
}

} // namespace AppTaskService

} // namespace quorvalin
