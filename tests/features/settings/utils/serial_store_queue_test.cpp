/*
 * Checks that the queue runs one store at a time and serves all requests made in the meantime with
 * a single further store. The fixture's store sleeps on a virtual clock, so a test makes its
 * requests, moves the time forward, and only then collects the results of the tasks.
 */
#include "features/settings/utils/serial_store_queue.h"

#include "platform/clock/clock.h"
#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// A store that takes 100 ms and writes the state as it stands when it starts.
class SerialStoreQueueTest : public VirtualTimeTest {
protected:
    QCoro::Task<void> store()
    {
        // The state is read before the first suspension, so a change made during the wait shows up
        // only in a later store.
        const int written = state;
        ++started;
        auto waiting = Clock::instance().sleep(std::chrono::milliseconds(100));
        co_await waiting;
        // The flag resets itself, so just one store fails. The exception leaves before push_back,
        // and a failed store therefore records nothing.
        if (failNext) {
            failNext = false;
            throw std::runtime_error("refused");
        }
        stored.push_back(written);
    }

    // Time moves in steps of 50 ms and a remainder is dropped. The event rounds after each step
    // let resumed coroutines run and start their next sleep before the clock moves again. 300 ms
    // leave room for two stores of 100 ms each.
    void advance(int ms)
    {
        for (int step = 0; step < ms / 50; ++step) {
            clock->advance(std::chrono::milliseconds(50));
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
        }
    }

    int state = 0;
    int started = 0;
    bool failNext = false;
    std::vector<int> stored;
    // Declared last so that it is destroyed first, while the members that the store uses still
    // exist.
    SerialStoreQueue queue{[this] { return store(); }};
};

} // namespace

TEST_F(SerialStoreQueueTest, requestsWhileOneRunsAreServedByOneMoreStoreOfTheNewestState)
{
    std::vector<QCoro::Task<void>> requests;
    // The first request starts a store that reads 1. The other three arrive while it runs, and the
    // one store that follows reads 4, which gives {1, 4}.
    for (int change = 1; change <= 4; ++change) {
        state = change;
        requests.push_back(queue.request());
    }
    EXPECT_EQ(started, 1) << "one at a time";
    advance(300);
    for (QCoro::Task<void> &request : requests)
        run(std::move(request));
    EXPECT_EQ(stored, (std::vector<int>{1, 4}));
    EXPECT_FALSE(queue.isRunning());
}

TEST_F(SerialStoreQueueTest, eachCallerGetsTheFailureOfTheStoreThatCarriedItsRequest)
{
    // The first store takes the failure with it. The second request is carried by the next store,
    // so its caller sees success and only the 2 is recorded.
    failNext = true;
    state = 1;
    auto first = queue.request();
    state = 2;
    auto second = queue.request();
    advance(300);
    EXPECT_THROW(run(std::move(first)), std::runtime_error);
    EXPECT_NO_THROW(run(std::move(second)));
    EXPECT_EQ(stored, (std::vector<int>{2}));
}

TEST_F(SerialStoreQueueTest, aQueueDestroyedWhileAStoreRunsStartsNoOther)
{
    auto owned = std::make_unique<SerialStoreQueue>([this] { return store(); });
    auto first = owned->request();
    auto waiting = owned->request();
    // The queue goes away while its first store is still sleeping. That store finishes and writes
    // 0, no second one starts, and the waiting request must complete as well, or its caller would
    // hang.
    owned.reset();
    advance(300);
    run(std::move(first));
    run(std::move(waiting));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stored, (std::vector<int>{0}));
}
