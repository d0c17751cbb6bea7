/*
 * Checks that IdleSteps puts work off to later event loop turns and splits a walk over indices
 * into slices. The tests start a run, move the virtual clock by zero milliseconds to let the due
 * turns happen, then compare the indices recorded by the step callbacks. They also cover the ways
 * a run ends: replaced by a new one, stopped, or destroyed with its owner.
 */
#include "common/lists/idle_steps.h"

#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorvalin {
namespace {

class IdleStepsTest : public test::VirtualTimeTest {
protected:
    // Zero milliseconds is enough, as the steps wait for a turn and not for a delay; one call runs
    // a whole chain of slices.
    void nextTurns() { clock->advance(std::chrono::milliseconds(0)); }
};

TEST_F(IdleStepsTest, RunsSliceBySliceOnLaterTurnsOverAListThatMayChangeInBetween)
{
    std::vector<int> seen;
    std::vector<std::size_t> countsAsked;
    std::size_t count = 5;
    IdleSteps steps;
    steps.startOverIndices(
        [&] {
            countsAsked.push_back(count);
            // Trace with slices of 2: the first reads 5, runs 0 and 1, then reads 3; the second
            // reads 3, runs 2, reads 3 again and ends.
            return count;
        },
        [&](std::size_t index) {
            seen.push_back(int(index));
            // The list shrinks while the first slice runs.
            if (index == 1)
                count = 3;
        },
        2);
    EXPECT_TRUE(seen.empty()) << "nothing runs before the next turn";
    EXPECT_TRUE(steps.isRunning());

    nextTurns();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    // Two slices, each reading the count when it starts and when it ends.
    EXPECT_EQ(countsAsked, (std::vector<std::size_t>{5, 3, 3, 3}));
    EXPECT_FALSE(steps.isRunning());
}

TEST_F(IdleStepsTest, StartingAgainDropsTheRunInProgressAndStoppingOrDestroyingEndsIt)
{
    std::vector<int> seen;
    {
        IdleSteps steps;
        steps.startOverIndices([] { return std::size_t(4); }, [&](std::size_t index) { seen.push_back(int(index)); });
        steps.startOverIndices([] { return std::size_t(2); }, [&](std::size_t index) { seen.push_back(10 + int(index)); });
        nextTurns();
        EXPECT_EQ(seen, (std::vector<int>{10, 11}));

        steps.startOverIndices([] { return std::size_t(4); }, [&](std::size_t index) { seen.push_back(20 + int(index)); });
        steps.stop();
        nextTurns();
        EXPECT_EQ(seen, (std::vector<int>{10, 11}));

        // A step may start a new run of its own, which takes over.
        int runs = 0;
        steps.start([&] {
            // The outer step's true no longer counts once it has started the inner run: runs goes
            // 1, then 2 (continue), then 3 (stop).
            if (++runs == 1)
                steps.start([&] { return ++runs < 3; });
            return true;
        });
        nextTurns();
        EXPECT_EQ(runs, 3);
        EXPECT_FALSE(steps.isRunning());

        steps.startOverIndices([] { return std::size_t(4); }, [&](std::size_t index) { seen.push_back(30 + int(index)); });
    }
    nextTurns();
    EXPECT_EQ(seen, (std::vector<int>{10, 11})) << "a destroyed run never fires";
}

} // namespace
} // namespace quorvalin
