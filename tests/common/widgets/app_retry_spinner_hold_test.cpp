/*
 * Drives a busy spinner that, once shown, stays up for at least 1200 ms even if the work ends
 * sooner. The remaining time is first checked as a plain rule. Then setBusy is switched on a
 * virtual clock that moves when a test advances it, so the end of a hold can be pinned to the
 * millisecond.
 */
#include "common/widgets/app_retry_spinner_hold.h"

#include "support/virtual_time_test.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

class RetrySpinnerHoldTest : public test::VirtualTimeTest {};

} // namespace

TEST(AppRetrySpinnerHoldRuleTest, holdsWhatIsLeftOfTheMinimum)
{
    const struct {
        std::chrono::milliseconds shownFor;
        std::chrono::milliseconds remaining;
    } rows[] = {{0ms, 1200ms}, {1ms, 1199ms}, {1199ms, 1ms}, {1200ms, 0ms}, {5000ms, 0ms}};
    // Once the minimum has passed the remainder is clamped: 5000 ms shown gives 0 ms, not -3800
    // ms.
    for (const auto &row : rows)
        EXPECT_EQ(AppRetrySpinnerHold::remainingHold(row.shownFor), row.remaining) << row.shownFor.count();
}

TEST_F(RetrySpinnerHoldTest, quickWorkStillSpinsForTheMinimum)
{
    AppRetrySpinnerHold hold;
    hold.setBusy(true);
    EXPECT_TRUE(hold.spinning());
    clock->advance(300ms);
    hold.setBusy(false);
    EXPECT_TRUE(hold.spinning());
    // The minimum counts from setBusy(true), not from the end of the work: 300 + 899 = 1199 ms,
    // one short.
    clock->advance(899ms);
    EXPECT_TRUE(hold.spinning());
    clock->advance(1ms);
    EXPECT_FALSE(hold.spinning());
}

TEST_F(RetrySpinnerHoldTest, slowWorkStopsSpinningAtOnce)
{
    AppRetrySpinnerHold hold;
    hold.setBusy(true);
    clock->advance(1500ms);
    hold.setBusy(false);
    EXPECT_FALSE(hold.spinning());
}

TEST_F(RetrySpinnerHoldTest, aRetryDuringTheHoldIsNotCutShortByTheOldTimer)
{
    AppRetrySpinnerHold hold;
    hold.setBusy(true);
    hold.setBusy(false);
    clock->advance(1000ms);
    hold.setBusy(true);
    clock->advance(500ms);
    // The first hold would have ended at 1200 ms; the second retry is still running.
    EXPECT_TRUE(hold.spinning());
    // The second run began at 1000 ms and has been shown for 500 ms, so 700 ms of its own minimum
    // remain.
    hold.setBusy(false);
    clock->advance(699ms);
    EXPECT_TRUE(hold.spinning());
    clock->advance(1ms);
    EXPECT_FALSE(hold.spinning());
}
