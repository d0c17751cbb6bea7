/*
 * Restarts the two list watches as one shared refresh. The first caller creates a ListRefresh,
 * stores it as the running one and starts the work; callers that come meanwhile find it there and
 * suspend on the same object. When both starts have ended, the runner records the failure, marks
 * the refresh done and resumes every waiter.
 */
#include "features/network/services/connectivity_refresh_coordinator.h"

#include "platform/errors/attempt.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace quorvalin::ConnectivityRefreshCoordinator {

namespace {

struct ListRefresh {
    bool done = false;
    std::exception_ptr failure;
    std::vector<std::coroutine_handle<>> waiters;
};

struct ListRefreshAwaiter {
    std::shared_ptr<ListRefresh> refresh;
    std::coroutine_handle<> handle;
    // A waiting coroutine that is destroyed must not be resumed later.
    ~ListRefreshAwaiter()
    {
        // The handle is set only while the coroutine is suspended, so after a normal resume there
        // is nothing to take out.
        if (!handle)
            return;
        std::vector<std::coroutine_handle<>> &waiters = refresh->waiters;
        std::erase(waiters, handle);
    }
    // A finished refresh has already emptied its waiter list, so a coroutine that suspended on it
    // would never be resumed.
    bool await_ready() const noexcept { return refresh->done; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        handle = waiting;
        refresh->waiters.push_back(waiting);
    }
    void await_resume() noexcept { handle = nullptr; }
};

struct CoordinatorState {
    WatchStart offers;
    WatchStart orders;
    std::shared_ptr<ListRefresh> running;
};

CoordinatorState &coordinatorState()
{
    static CoordinatorState state;
    return state;
}

// Takes the function by value: the frame keeps its own copy even if a setter replaces the stored
// one during the start.
QCoro::Task<void> startWatch(WatchStart start)
{
    if (!start)
        co_return;
    auto starting = start();
    co_await starting;
}

// Both starts run together; the refresh ends when both have.
QCoro::Task<void> runListRefresh(std::shared_ptr<ListRefresh> refresh)
{
    CoordinatorState &state = coordinatorState();
    auto offers = attempt(startWatch(state.offers));
    auto orders = attempt(startWatch(state.orders));
    const Attempt<void> offersStarted = co_await offers;
    const Attempt<void> ordersStarted = co_await orders;
    // If both starts failed, the offers failure is the one reported.
    refresh->failure = offersStarted.failure ? offersStarted.failure : ordersStarted.failure;
    // Cleared before the waiters resume, so that one of them asking again starts a new refresh
    // instead of joining this finished one.
    if (coordinatorState().running == refresh)
        coordinatorState().running.reset();
    refresh->done = true;
    // Moved out first, because a resumed coroutine may run code that reaches this refresh again
    // while the loop is going.
    std::vector<std::coroutine_handle<>> waiters = std::exchange(refresh->waiters, {});
    for (std::coroutine_handle<> waiter : waiters)
        waiter.resume();
}

} // namespace

void setOffersListWatchStart(WatchStart start)
{
    coordinatorState().offers = std::move(start);
}

void setOrdersListWatchStart(WatchStart start)
{
    coordinatorState().orders = std::move(start);
}

QCoro::Task<void> refreshFirebaseBackedLists()
{
    CoordinatorState &state = coordinatorState();
    std::shared_ptr<ListRefresh> refresh = state.running;
    if (!refresh) {
        refresh = std::make_shared<ListRefresh>();
        // Stored before the run starts, which may finish without suspending and then clears it.
        // The other way round, the finished refresh would stay here and later calls would start
        // nothing.
        state.running = refresh;
        // Ends on its own; every caller awaits the shared state below.
        runListRefresh(refresh);
    }
    ListRefreshAwaiter finished{refresh, {}};
    co_await finished;
    // Each caller that waited gets the same failure.
    if (refresh->failure)
        std::rethrow_exception(refresh->failure);
}

bool shouldRefreshLists(const ConnectivityCheckResult &result, bool wasBlocked)
{
    return wasBlocked && result.isOnline();
}

void resetForTests()
{
    CoordinatorState &state = coordinatorState();
    state.offers = nullptr;
    state.orders = nullptr;
}

} // namespace quorvalin::ConnectivityRefreshCoordinator
