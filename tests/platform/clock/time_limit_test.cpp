/*
 * Checks that awaiting a task under a time limit gives its value, its exception or nothing,
 * depending on what comes first. Helper coroutines answer or fail after a delay on the virtual
 * clock, and another one awaits them under the limit and notes the outcome. The test moves the
 * clock by hand, so each ending can be placed to the millisecond.
 */
#include "platform/clock/time_limit.h"
#include "support/coroutines.h"
#include "support/virtual_time_test.h"

#include <stdexcept>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

class TimeLimitTest : public test::VirtualTimeTest {};

// No delay: the answer is there before the wait begins.
QCoro::Task<int> valueAfter(std::chrono::milliseconds delay, int value)
{
    // With a delay of zero the coroutine reaches co_return without suspending, so the limit is
    // given a task that has already finished.
    if (delay > 0ms) {
        auto waiting = Clock::instance().sleep(delay);
        co_await waiting;
    }
    co_return value;
}

QCoro::Task<int> failureAfter(std::chrono::milliseconds delay)
{
    auto waiting = Clock::instance().sleep(delay);
    co_await waiting;
    throw std::runtime_error("refused");
}

// Awaits under a limit in the background; the test advances the clock and reads the outcome.
struct Watched {
    bool done = false;
    std::optional<int> value;
    bool failed = false;
};

// Writes through a reference, so the Watched object must outlive this coroutine. Running out of
// time is no exception: it leaves value empty and failed false, and done is set on every one of
// these endings.
QCoro::Task<void> watch(QCoro::Task<int> task, std::chrono::milliseconds limit, Watched &watched)
{
    try {
        auto limited = withTimeLimit(std::move(task), limit);
        watched.value = co_await limited;
    } catch (const std::runtime_error &) {
        watched.failed = true;
    }
    watched.done = true;
}

} // namespace

TEST_F(TimeLimitTest, GivesTheAnswerOrNothingWhicheverComesFirst)
{
    const struct {
        const char *name;
        std::chrono::milliseconds answerAfter;
        bool fails;
        std::chrono::milliseconds doneAfter;
        std::optional<int> value;
        bool failed;
    } cases[] = {
        {"answer within the limit", 300ms, false, 300ms, 42, false},
        {"answer at once", 0ms, false, 0ms, 42, false},
        {"no answer in time", 2000ms, false, 1000ms, std::nullopt, false},
        {"failure within the limit", 200ms, true, 200ms, std::nullopt, true},
        {"failure after the limit", 1500ms, true, 1000ms, std::nullopt, false},
    };
    for (const auto &c : cases) {
        Watched watched;
        auto task = c.fails ? failureAfter(c.answerAfter) : valueAfter(c.answerAfter, 42);
        auto watching = watch(std::move(task), 1000ms, watched);
        if (c.doneAfter > 0ms) {
            // Stops one millisecond short to show that the wait ends neither early nor late. For
            // the answer due at 2000 ms, the wait is still open at 999 ms and ends with nothing at
            // 1000 ms.
            clock->advance(c.doneAfter - 1ms);
            EXPECT_FALSE(watched.done) << c.name;
            clock->advance(1ms);
        }
        EXPECT_TRUE(watched.done) << c.name;
        EXPECT_EQ(watched.value, c.value) << c.name;
        EXPECT_EQ(watched.failed, c.failed) << c.name;
        // A task that outlived its limit still ends without touching the finished wait.
        clock->advance(2000ms);
        // The cases share one clock, so neither a task's sleep nor a limit may be left for the
        // next one. The longest delay is 2000 ms, which the extra advance is enough to pass.
        EXPECT_EQ(clock->pendingTimerCount(), 0) << c.name;
    }
}
