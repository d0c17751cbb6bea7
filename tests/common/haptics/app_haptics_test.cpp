/*
 * Checks when haptic feedback is delivered, using a virtual clock that the tests move forward by
 * hand. Tests that build their own AppHaptics give it a sink, which either records each delivery
 * with its time since the start or counts calls and throws. They cover debouncing, the spacing of
 * a burst, a failing sink and destruction in the middle of a burst.
 */
#include "common/haptics/app_haptics.h"

#include "support/virtual_time_test.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

class AppHapticsTest : public test::VirtualTimeTest {
protected:
    AppHaptics::Sink recordingSink()
    {
        // The sink writes into the fixture, so an AppHaptics built from it must not deliver after
        // the fixture is gone. The clock counts microseconds, hence the division by 1000.
        return [this](AppHaptics::Feedback feedback) {
            delivered.push_back({feedback, (clock->nowMicrosecondsSinceEpoch() - start) / 1000});
        };
    }
    AppHaptics recording() { return AppHaptics(recordingSink()); }

    struct Delivery {
        AppHaptics::Feedback feedback;
        qint64 atMs;
        bool operator==(const Delivery &) const = default;
    };
    std::vector<Delivery> delivered;
};

} // namespace

TEST_F(AppHapticsTest, debouncedSelectionsNeed55MsBetweenClicks)
{
    AppHaptics haptics = recording();
    const qint64 gaps[] = {0, 30, 30, 54, 55, 60};
    // The wait counts from the last delivered click, and a dropped call does not restart it: the
    // call at 60 ms comes only 30 ms after the dropped one, yet goes through because the last
    // delivery was at 0.
    for (qint64 gap : gaps) {
        clock->advance(std::chrono::milliseconds(gap));
        test::run(haptics.selectionDebounced());
    }
    // At 0, 30, 60, 114, 169 and 229 ms: 30 and 114 come too soon after the last click.
    const std::vector<Delivery> expected{{AppHaptics::Feedback::SelectionClick, 0},
                                         {AppHaptics::Feedback::SelectionClick, 60},
                                         {AppHaptics::Feedback::SelectionClick, 169},
                                         {AppHaptics::Feedback::SelectionClick, 229}};
    EXPECT_EQ(delivered, expected);
}

TEST_F(AppHapticsTest, counterTapsHaveTheirOwn70MsDebounce)
{
    AppHaptics haptics = recording();
    test::run(haptics.counterTap());
    test::run(haptics.selectionDebounced()); // its own remembered time: delivered
    clock->advance(69ms);
    test::run(haptics.counterTap());
    clock->advance(1ms);
    test::run(haptics.counterTap());
    // Three deliveries are the tap and the selection at 0 and the tap at 70 ms. The tap at 69 ms
    // is dropped, so a gap of exactly 70 ms is enough.
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered.back().atMs, 70);
}

TEST_F(AppHapticsTest, errorBurstGivesFourImpacts45MsApartAndDropsOverlaps)
{
    AppHaptics haptics = recording();
    // A QCoro task starts running when it is called, so the first impact arrives at 0, before the
    // clock moves.
    auto burst = haptics.errorBurst();
    clock->advance(50ms);
    auto second = haptics.errorBurst(); // dropped while the first runs
    // A dropped burst completes at once; it does not wait for the running one.
    EXPECT_TRUE(second.isReady());
    clock->advance(1s);
    ASSERT_TRUE(burst.isReady());
    const std::vector<Delivery> expected{{AppHaptics::Feedback::LightImpact, 0},
                                         {AppHaptics::Feedback::LightImpact, 45},
                                         {AppHaptics::Feedback::LightImpact, 90},
                                         {AppHaptics::Feedback::LightImpact, 135}};
    EXPECT_EQ(delivered, expected);

    // Over: a new burst runs.
    delivered.clear();
    auto third = haptics.errorBurst();
    clock->advance(1s);
    EXPECT_EQ(delivered.size(), 4u);
}

TEST_F(AppHapticsTest, failedDeliveryEndsTheBurstAndPassesOn)
{
    int calls = 0;
    AppHaptics haptics([&](AppHaptics::Feedback) {
        // The second impact, due at 45 ms, throws inside the resumed coroutine. The task keeps the
        // exception until it is awaited.
        if (++calls == 2)
            throw std::runtime_error("no haptic engine");
    });
    auto burst = haptics.errorBurst();
    clock->advance(45ms);
    ASSERT_TRUE(burst.isReady());
    EXPECT_THROW(test::run(std::move(burst)), std::runtime_error);
    // The first impact of a new burst comes at once and raises the count from 2 to 3.
    auto next = haptics.errorBurst();
    EXPECT_EQ(calls, 3); // not blocked by a stale running mark
}

TEST_F(AppHapticsTest, destroyingTheHapticsEndsAWaitingBurst)
{
    for (const bool keepTask : {true, false}) {
        auto haptics = std::make_unique<AppHaptics>(recordingSink());
        // Held in an optional so that one pass can let go of the task while the burst is waiting
        // between impacts.
        std::optional<QCoro::Task<void>> burst = haptics->errorBurst();
        if (!keepTask)
            burst.reset(); // the burst runs on without its task
        // Destruction has to cancel the pending timer, or the burst would resume later on an
        // object that no longer exists.
        haptics.reset();
        EXPECT_EQ(clock->pendingTimerCount(), 0) << keepTask;
        if (keepTask) {
            EXPECT_TRUE(burst->isReady());
        }
        clock->advance(1s);
    }
    EXPECT_EQ(delivered.size(), 2u); // the first impact of each burst, nothing after
}

TEST_F(AppHapticsTest, processWideInstanceDeliversNothingAndNeverFails)
{
    // This shared instance has no recording sink from the test, so the check is that nothing is
    // thrown.
    EXPECT_NO_THROW(test::run(AppHaptics::instance().selection()));
    EXPECT_NO_THROW(test::run(AppHaptics::instance().success()));
    EXPECT_NO_THROW(test::run(AppHaptics::instance().warning()));
}
