/*
 * Tests the controller behind the connectivity overlay together with the coordinator that restarts
 * the list watches after an outage. Results reach the controller directly through
 * applyCheckResult, or from checks started by a retry, by a network change or by a return to the
 * foreground. A passed result after a blocked one starts both list watches, which the fixture
 * replaces with counters that take one second. Controller and coordinator keep static state, so
 * the fixture resets them around the tests, after letting work in progress run out.
 */
#include "core/firebase/firebase_connectivity_guard.h"
#include "features/network/controllers/network_controller.h"
#include "features/network/services/connectivity_refresh_coordinator.h"
#include "platform/clock/clock.h"
#include "support/connectivity_fixture.h"
#include "support/timed_task.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// A list watch start that takes a second and counts how often it began and ended.
struct CountedWatchStart {
    int started = 0;
    int finished = 0;
    // The coroutine reaches this object through the returned closure even after its sleep, so the
    // closure has to stay stored until the start has finished.
    ConnectivityRefreshCoordinator::WatchStart start()
    {
        return [this]() -> QCoro::Task<void> {
            // Counted before the sleep, so a start shows at once and its end only after the clock
            // has moved by a second.
            ++started;
            auto starting = Clock::instance().sleep(1s);
            co_await starting;
            ++finished;
        };
    }
};

// A fresh controller over the test's network and cloud; the list watches are counted.
class NetworkControllerTest : public ConnectivityFixture {
protected:
    void SetUp() override
    {
        ConnectivityFixture::SetUp();
        // Drops the state a previous test may have left, so that each test begins with a new
        // controller.
        NetworkController::resetInstanceForTests();
        ConnectivityRefreshCoordinator::setOffersListWatchStart(offers.start());
        ConnectivityRefreshCoordinator::setOrdersListWatchStart(orders.start());
    }
    void TearDown() override
    {
        // Detached checks and refreshes end before the controller goes.
        clock->advance(30s);
        // Lets queued events run while the controller and the counters still exist.
        settle();
        NetworkController::resetInstanceForTests();
        // Removes the watch starts, which point into this fixture.
        ConnectivityRefreshCoordinator::resetForTests();
        FirebaseConnectivityGuard::forgetVerifiedAccess();
        ConnectivityFixture::TearDown();
    }
    static void settle()
    {
        // Several turns, because handling one event can queue the next.
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
    }
    // Fetched anew for each use, so no reference to a controller removed by a reset is kept.
    NetworkController &controller() { return NetworkController::instance(); }

    CountedWatchStart offers;
    CountedWatchStart orders;
};

} // namespace

TEST_F(NetworkControllerTest, TheOverlayShowsABlockOnlyOnceTheSplashIsGone)
{
    // The starting state: online, not blocked and behind the splash.
    EXPECT_TRUE(controller().isOnline());
    EXPECT_FALSE(controller().isBlocked());
    EXPECT_TRUE(controller().splashVisible());
    const struct {
        const char *name;
        bool splashVisible;
        ConnectivityCheckResult result;
        bool overlay;
    } cases[] = {
        {"blocked behind the splash", true, ConnectivityCheckResult::noNetwork(), false},
        {"blocked, splash gone", false, ConnectivityCheckResult::noNetwork(), true},
        {"lookup failed", false, ConnectivityCheckResult::lookupFailed(), true},
        {"server unreachable", false, ConnectivityCheckResult::probeFailed(), true},
        {"passed", false, ConnectivityCheckResult::passed(), false},
        {"passed behind the splash", true, ConnectivityCheckResult::passed(), false},
    };
    // The rows share one controller, so each sets both the visibility and the result. Being
    // blocked depends on the result alone; the overlay needs a block and a splash that is gone.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        controller().setSplashVisible(c.splashVisible);
        controller().applyCheckResult(c.result);
        EXPECT_EQ(controller().overlayShown(), c.overlay);
        EXPECT_EQ(controller().isBlocked(), c.result.failureReason().has_value());
        EXPECT_EQ(controller().isOnline(), c.result.isOnline());
        // Results without a title or message give empty strings here.
        EXPECT_EQ(controller().titleKey(), c.result.titleKey().value_or(QString()));
        EXPECT_EQ(controller().messageKey(), c.result.messageKey().value_or(QString()));
    }
    // A failure published during start-up shows once the splash is replaced.
    controller().setSplashVisible(true);
    controller().applyCheckResult(ConnectivityCheckResult::probeFailed());
    EXPECT_FALSE(controller().overlayShown());
    controller().setSplashVisible(false);
    // No new result was applied; the stored failure shows as soon as the splash goes.
    EXPECT_TRUE(controller().overlayShown());
}

TEST_F(NetworkControllerTest, RecoveryRestartsTheListWatchesOnceWhileARefreshRuns)
{
    controller().applyCheckResult(ConnectivityCheckResult::passed());
    EXPECT_EQ(offers.started + orders.started, 0) << "not blocked before: nothing to restart";

    controller().applyCheckResult(ConnectivityCheckResult::noNetwork());
    // Going from blocked to passed is what starts the watches, and they begin within this call.
    controller().applyCheckResult(ConnectivityCheckResult::passed());
    EXPECT_EQ(offers.started, 1);
    EXPECT_EQ(orders.started, 1);
    // A second recovery while the first refresh still runs joins it.
    controller().applyCheckResult(ConnectivityCheckResult::lookupFailed());
    controller().applyCheckResult(ConnectivityCheckResult::passed());
    EXPECT_EQ(offers.started, 1);
    EXPECT_EQ(orders.started, 1);
    clock->advance(1s);
    // One second is enough for both, so they run side by side: one end for each list.
    EXPECT_EQ(offers.finished + orders.finished, 2);

    // Once it has ended, the next recovery starts them again.
    controller().applyCheckResult(ConnectivityCheckResult::probeFailed());
    controller().applyCheckResult(ConnectivityCheckResult::passed());
    EXPECT_EQ(offers.started, 2);
    EXPECT_EQ(orders.started, 2);
}

TEST_F(NetworkControllerTest, CallersOfARunningRefreshWaitForTheSameOne)
{
    TimedTask<void> first(ConnectivityRefreshCoordinator::refreshFirebaseBackedLists());
    clock->advance(500ms);
    // Joins halfway through. A refresh of its own would end at 1500 ms, but both callers are done
    // at 1000 ms.
    TimedTask<void> second(ConnectivityRefreshCoordinator::refreshFirebaseBackedLists());
    clock->advance(499ms);
    EXPECT_FALSE(first.finished() || second.finished());
    clock->advance(1ms);
    EXPECT_TRUE(first.finished() && second.finished());
    EXPECT_EQ(offers.started, 1);
    EXPECT_EQ(orders.started, 1);
    // Lists are refreshed only when the result passed and the flag is set; either one alone is not
    // enough.
    EXPECT_TRUE(ConnectivityRefreshCoordinator::shouldRefreshLists(ConnectivityCheckResult::passed(), true));
    EXPECT_FALSE(ConnectivityRefreshCoordinator::shouldRefreshLists(ConnectivityCheckResult::passed(), false));
    EXPECT_FALSE(ConnectivityRefreshCoordinator::shouldRefreshLists(ConnectivityCheckResult::noNetwork(), true));
}

TEST_F(NetworkControllerTest, AManualRetryKeepsCheckingForAtLeastOnePointTwoSeconds)
{
    // Without the cloud a retry would pass at once and have no hold to measure.
    cloudOn();
    controller().setSplashVisible(false);
    device().report({"none"});
    controller().applyCheckResult(ConnectivityCheckResult::noNetwork());

    TimedTask<void> retrying(controller().retryBlockedState());
    EXPECT_TRUE(controller().isChecking());
    // A second tap while checking does nothing.
    const int reads = device().reads;
    TimedTask<void> again(controller().retryBlockedState());
    EXPECT_TRUE(again.finished());
    // No further look at the device shows that the second tap started no check.
    EXPECT_EQ(device().reads, reads);

    clock->advance(1199ms);
    EXPECT_TRUE(controller().isChecking());
    EXPECT_FALSE(retrying.finished());
    EXPECT_TRUE(controller().overlayShown()) << "still offline: the same notice stays";
    EXPECT_EQ(controller().titleKey(), "connectivity_no_network_title");
    clock->advance(1ms);
    EXPECT_TRUE(retrying.finished());
    EXPECT_FALSE(controller().isChecking());

    // A check that takes longer than the hold ends with it; a passed one lifts the block.
    device().report({"wifi"});
    // Makes the check last 2 s, longer than the hold of 1200 ms, so the check decides when the
    // retry ends.
    backend->faults().delayNext(QStringLiteral("companies"), 2s);
    TimedTask<void> slow(controller().retryBlockedState());
    clock->advance(1999ms);
    EXPECT_TRUE(controller().isChecking());
    clock->advance(1ms);
    EXPECT_TRUE(slow.finished());
    EXPECT_FALSE(controller().isChecking());
    EXPECT_FALSE(controller().overlayShown());
    // The passed retry was a recovery and so restarted the watches; the failed one before it did
    // not.
    EXPECT_EQ(offers.started, 1);
}

TEST_F(NetworkControllerTest, LocalOnlyModePublishesPassedResultsWithoutChecking)
{
    controller().setSplashVisible(false);
    device().report({"none"});
    controller().applyCheckResult(ConnectivityCheckResult::noNetwork());
    ASSERT_TRUE(controller().overlayShown());
    const int reads = device().reads;
    const ConnectivityCheckResult result = run(controller().checkNow());
    // Passed although the device reports no network, since without the cloud there is nothing to
    // reach.
    EXPECT_EQ(result, ConnectivityCheckResult::passed());
    EXPECT_FALSE(controller().overlayShown());
    controller().applyCheckResult(ConnectivityCheckResult::noNetwork());
    TimedTask<void> retrying(controller().retryBlockedState());
    EXPECT_TRUE(retrying.finished()) << "no hold without a check";
    EXPECT_FALSE(controller().isChecking());
    EXPECT_FALSE(controller().overlayShown());
    // Neither checkNow nor the retry looked at the device.
    EXPECT_EQ(device().reads, reads);
}

TEST_F(NetworkControllerTest, ConnectivityChangesAndReturnsToTheForegroundCheckAgain)
{
    cloudOn();
    controller().setSplashVisible(false);
    controller().bind();
    controller().bind(); // a second bind replaces the subscription
    device().report({"none"});
    settle();
    EXPECT_TRUE(controller().overlayShown());
    EXPECT_EQ(controller().failureReason(), ConnectivityFailureReason::NoDeviceNetwork);
    // With no device network the check ends before it tries the server.
    EXPECT_TRUE(recording->probeTimes.empty());

    // The event's content does not matter: every change checks.
    device().report({"wifi"});
    settle();
    EXPECT_FALSE(controller().overlayShown());
    // Would be 2 if the second bind had added a subscription to the first.
    EXPECT_EQ(recording->probeTimes.size(), 1u) << "one check per change";

    // Leaving the foreground in any of these ways must not start a check.
    for (const Qt::ApplicationState ignored : {Qt::ApplicationInactive, Qt::ApplicationHidden, Qt::ApplicationSuspended})
        controller().didChangeAppLifecycleState(ignored);
    settle();
    EXPECT_EQ(recording->probeTimes.size(), 1u);
    // The probe gets an error back, but an error from the server still proves that it can be
    // reached.
    failProbes(QStringLiteral("unauthenticated"), 1);
    controller().didChangeAppLifecycleState(Qt::ApplicationActive);
    settle();
    EXPECT_EQ(recording->probeTimes.size(), 2u);
    EXPECT_FALSE(controller().isBlocked()) << "the server answered";
}

TEST_F(NetworkControllerTest, CheckNowPublishesAndReportsCheckingWhileItRuns)
{
    cloudOn();
    // The delay applies to three reads. Waited out one after another they would take 21 s, yet the
    // check has to be finished after 19 s.
    backend->faults().delayNext(QStringLiteral("companies"), 7s, 3);
    TimedTask<ConnectivityCheckResult> checking(controller().checkNow());
    EXPECT_TRUE(controller().isChecking());
    clock->advance(19s);
    // Guards the next line, which reads an outcome that exists only once the task has ended.
    ASSERT_TRUE(checking.finished());
    EXPECT_EQ(*checking.outcome->value, ConnectivityCheckResult::probeFailed());
    EXPECT_FALSE(controller().isChecking());
    EXPECT_TRUE(controller().isBlocked());
    EXPECT_FALSE(controller().overlayShown()) << "the splash is still up";
}

TEST_F(NetworkControllerTest, AControllerThatGoesAwayEndsTheRetryHold)
{
    cloudOn();
    device().report({"none"});
    TimedTask<void> retrying(controller().retryBlockedState());
    ASSERT_TRUE(controller().isChecking());
    // Removes the controller while the retry is still in its hold; the waiting caller must be
    // released at once, without any movement of the clock.
    NetworkController::resetInstanceForTests();
    EXPECT_TRUE(retrying.finished()) << "no wait is left on the clock for a controller that is gone";
    EXPECT_EQ(clock->pendingTimerCount(), 0);
}
