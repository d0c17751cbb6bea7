/*
 * Checks a clock whose time moves only when a test advances or sets it, together with the timers
 * and coroutine sleeps that depend on it. Callbacks and resumed coroutines run inside the call
 * that moves the time or requests a stop, so results can be read straight after it without an
 * event loop. Timers live through their handles, and several tests deal with what happens when a
 * handle is cancelled, goes out of scope or outlives the clock.
 */
#include "platform/clock/virtual_clock.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <utility>
#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// Logs the absolute clock time at which it resumed; the caller subtracts its own starting time.
QCoro::Task<void> sleepThenRecord(Clock &clock, std::chrono::milliseconds delay, std::vector<qint64> &log)
{
    auto sleeping = clock.sleep(delay);
    co_await sleeping;
    log.push_back(clock.nowMicrosecondsSinceEpoch());
}

QCoro::Task<void> stoppableSleepThenRecord(Clock &clock, std::chrono::milliseconds delay, std::stop_token stop,
                                           std::vector<std::pair<bool, qint64>> &log)
{
    // Taken before the sleep because the clock may already have been advanced by earlier steps;
    // the log then holds only the time this sleep took.
    const qint64 start = clock.nowMicrosecondsSinceEpoch();
    auto sleeping = clock.sleep(delay, std::move(stop));
    // True means the full delay passed, false that the stop token ended the sleep.
    const bool slept = co_await sleeping;
    log.emplace_back(slept, clock.nowMicrosecondsSinceEpoch() - start);
}

} // namespace

TEST(VirtualClockTest, stoppableSleepEndsAtItsDelayOrAtOnceWhenStopped)
{
    VirtualClock clock;
    std::vector<std::pair<bool, qint64>> log;

    std::stop_source untouched;
    auto full = stoppableSleepThenRecord(clock, 100ms, untouched.get_token(), log);
    clock.advance(100ms);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.back(), std::make_pair(true, qint64(100000)));

    // Stopped midway: resumed inside request_stop(), and its timer is gone with it.
    std::stop_source midway;
    auto stopped = stoppableSleepThenRecord(clock, 700ms, midway.get_token(), log);
    // 300 of the 700 ms pass, so the stopped sleep must log false and 300000 microseconds.
    clock.advance(300ms);
    EXPECT_EQ(log.size(), 1u);
    midway.request_stop();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log.back(), std::make_pair(false, qint64(300000)));
    EXPECT_EQ(clock.pendingTimerCount(), 0);

    // Stopped before it began: no wait at all.
    auto already = stoppableSleepThenRecord(clock, 700ms, midway.get_token(), log);
    // The token was already stopped, so the entry is there although the clock has not been
    // advanced.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), std::make_pair(false, qint64(0)));
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST(VirtualClockTest, timeStandsStillUntilAdvanced)
{
    const QDateTime start(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC);
    VirtualClock clock(start);
    EXPECT_EQ(clock.nowUtc(), start);
    clock.advance(90s);
    EXPECT_EQ(clock.nowUtc(), start.addSecs(90));
}

TEST(VirtualClockTest, timersFireInDueOrderAtTheirOwnTime)
{
    VirtualClock clock;
    const qint64 t0 = clock.nowMicrosecondsSinceEpoch();
    std::vector<std::pair<char, qint64>> fired;
    // The name is captured by value, since the parameter is gone by the time the timer fires; the
    // log and the clock are captured by reference and outlive the timers.
    auto record = [&](char name) { return [&, name] { fired.emplace_back(name, clock.nowMicrosecondsSinceEpoch() - t0); }; };

    TimerHandle late = clock.singleShot(300ms, record('c'));
    TimerHandle early = clock.singleShot(100ms, record('a'));
    TimerHandle tie = clock.singleShot(100ms, record('b')); // same due time: start order
    TimerHandle cancelled = clock.singleShot(200ms, record('x'));
    cancelled.cancel();

    clock.advance(99ms);
    EXPECT_TRUE(fired.empty());
    // One advance passes several due times. Each callback must see its own, 100000 or 300000
    // microseconds, while the clock ends at 99 + 1000 = 1099 ms. The cancelled 'x' at 200 ms
    // leaves no entry.
    clock.advance(1s);
    const std::vector<std::pair<char, qint64>> expected{{'a', 100000}, {'b', 100000}, {'c', 300000}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(clock.nowMicrosecondsSinceEpoch() - t0, 1099000);
    EXPECT_FALSE(late.isActive());
    EXPECT_EQ(clock.pendingTimerCount(), 0);
}

TEST(VirtualClockTest, repeatingTimerFiresEachIntervalUntilItsHandleGoes)
{
    VirtualClock clock;
    int ticks = 0;
    {
        TimerHandle timer = clock.repeating(1s, [&] { ++ticks; });
        // Ticks fall at 1, 2 and 3 seconds; the fourth would be due at 4. Leaving the scope
        // destroys the handle, so the 10 seconds after it add nothing.
        clock.advance(3500ms);
        EXPECT_EQ(ticks, 3);
        EXPECT_TRUE(timer.isActive());
    }
    clock.advance(10s);
    EXPECT_EQ(ticks, 3);
}

TEST(VirtualClockTest, callbackMayStopItselfOrStartAnother)
{
    VirtualClock clock;
    std::vector<int> order;
    TimerHandle second;
    TimerHandle repeating;
    // The handle is declared beforehand because the callback cancels it through a reference. The
    // second timer starts at 10 ms and is due at 15, so it must still fire within the same advance
    // of 100 ms.
    repeating = clock.repeating(10ms, [&] {
        order.push_back(1);
        repeating.cancel();
        second = clock.singleShot(5ms, [&] { order.push_back(2); });
    });
    clock.advance(100ms);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(VirtualClockTest, sleepsResumeInVirtualTime)
{
    VirtualClock clock;
    const qint64 t0 = clock.nowMicrosecondsSinceEpoch();
    std::vector<qint64> log;
    // The longer sleep starts first, so the log shows that sleeps resume by due time, 5 s before
    // 15 s, and not in starting order.
    auto first = sleepThenRecord(clock, 15s, log);
    auto second = sleepThenRecord(clock, 5s, log);
    EXPECT_TRUE(log.empty());
    clock.advance(5s);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0] - t0, 5'000'000);
    clock.advance(10s);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1] - t0, 15'000'000);
    EXPECT_TRUE(first.isReady());
    EXPECT_TRUE(second.isReady());
}

TEST(VirtualClockTest, wallClockJumpKeepsTimersRelative)
{
    VirtualClock clock;
    bool fired = false;
    TimerHandle timer = clock.singleShot(10s, [&] { fired = true; });
    // Setting the time a day ahead must not count as elapsed time: the timer still needs its full
    // 10 seconds of advancing.
    clock.setNow(clock.nowUtc().addDays(1));
    clock.advance(9s);
    EXPECT_FALSE(fired);
    clock.advance(1s);
    EXPECT_TRUE(fired);
}

TEST(VirtualClockTest, aHandleThatOutlivesItsClockCancelsNothing)
{
    // Declared outside the inner scope so that it is still there when the clock is destroyed.
    TimerHandle handle;
    {
        VirtualClock clock;
        handle = clock.singleShot(10ms, [] {});
        EXPECT_TRUE(handle.isActive());
    }
    // The clock of a test was replaced before a long-lived owner (a process-wide singleton)
    // let go of its timer.
    EXPECT_FALSE(handle.isActive());
    // Must do nothing, because the clock that held the timer no longer exists.
    handle.cancel();
}
