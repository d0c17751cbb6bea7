/*
 * Tests the state behind the splash screen, which starts the controller's boot runs, repeats
 * failed ones and tells the screen when to show a notice or open a page. A failed first run is
 * followed by two automatic retries, each after a wait for the network; after that the notice
 * stays until the user retries by hand. Successful runs are seen through a spy on
 * destinationReady. The tests move virtual time to fixed points counted from the start, often one
 * millisecond before and then exactly at a change.
 */
#include "features/gatekeeper/controllers/splash_controller.h"
#include "features/gatekeeper/controllers/splash_screen_state.h"
#include "features/gatekeeper/splash_boot_fakes.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <memory>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

class SplashScreenStateTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        controller = std::make_unique<SplashController>(fakes.collaborators());
        // The state works on a reference to the controller, which therefore has to exist first and
        // go last.
        state = std::make_unique<SplashScreenState>(*controller);
        destinations = std::make_unique<QSignalSpy>(state.get(), &SplashScreenState::destinationReady);
    }

    void TearDown() override
    {
        // Runs that outlive a removed screen end on their own.
        clock->advance(120s);
        // The spy goes before the state it watches, and the state before the controller.
        destinations.reset();
        state.reset();
        // Lets events queued by the removal run while the fakes are still there.
        QCoreApplication::processEvents();
        VirtualTimeTest::TearDown();
    }

    // Takes a time since the start, not a duration, so it must not lie before the current time.
    void advanceTo(qint64 ms) { clock->advance(std::chrono::milliseconds(ms - elapsedMs())); }

    test::SplashBootFakes fakes;
    std::unique_ptr<SplashController> controller;
    std::unique_ptr<SplashScreenState> state;
    std::unique_ptr<QSignalSpy> destinations;
};

// One kind of lasting failure, with the time and the message of the notice it must lead to.
struct SplashOfflineCase {
    const char *name;
    std::chrono::milliseconds checkDuration;
    ConnectivityCheckResult checkResult;
    // When the notice shows, from the start.
    qint64 noticeAtMs;
    QString messageKey;
};

class SplashScreenStateOfflineTest : public SplashScreenStateTest, public ::testing::WithParamInterface<SplashOfflineCase> {};

TEST_P(SplashScreenStateOfflineTest, RetriesTwiceAfterWaitingForANetworkThenShowsTheNotice)
{
    const SplashOfflineCase &row = GetParam();
    fakes.checkDuration = row.checkDuration;
    fakes.checkResult = row.checkResult;
    // The fake wait answers that no network came, yet the retry is still made after it.
    fakes.networkWait = 8s;
    state->start();

    advanceTo(row.noticeAtMs - 1);
    EXPECT_FALSE(state->showsNotice());
    EXPECT_TRUE(state->isRetrying()) << "the spinner shows while the automatic retries run";
    // Already 2 just before the notice, since the last automatic retry is the run in progress.
    EXPECT_EQ(state->autoRetryCount(), 2);
    advanceTo(row.noticeAtMs);
    EXPECT_TRUE(state->showsNotice());
    EXPECT_FALSE(state->isRetrying());
    EXPECT_EQ(state->noticeMessageKey(), row.messageKey);
    // The first run plus two retries, with one wait before each retry.
    EXPECT_EQ(fakes.checks, 3);
    EXPECT_EQ(fakes.networkWaits, 2);
    EXPECT_EQ(destinations->count(), 0);
}

// The 16000 ms are the two waits of 8 s. With checks of 4350 ms the notice comes at 29050 ms, with
// checks of 5350 ms at 32050 ms. The first row reports the database message although its check
// would answer no network, because the cap ends it earlier as probe failed.
INSTANTIATE_TEST_SUITE_P(
    Offline, SplashScreenStateOfflineTest,
    ::testing::Values(
        // Each check waits for a network until the 20 s cap: 20 + 8 + 20 + 8 + 20 s.
        SplashOfflineCase{"NoDeviceNetwork", 26350ms, ConnectivityCheckResult::noNetwork(), 76000,
                          QStringLiteral("splash_connectivity_database_unreachable_message")},
        // The cloud answers "unavailable": each check ends with the probe-failed result.
        SplashOfflineCase{"DatabaseUnavailable", 4350ms, ConnectivityCheckResult::probeFailed(), 4350 * 3 + 16000,
                          QStringLiteral("splash_connectivity_database_unreachable_message")},
        SplashOfflineCase{"NoInternet", 5350ms, ConnectivityCheckResult::lookupFailed(), 5350 * 3 + 16000,
                          QStringLiteral("splash_connectivity_no_internet_message")}),
    [](const ::testing::TestParamInfo<SplashOfflineCase> &info) { return std::string(info.param.name); });

TEST_F(SplashScreenStateTest, AManualRetryAfterTheAutomaticOnesGoesStraightBackToTheNotice)
{
    fakes.checkDuration = 26350ms;
    fakes.checkResult = ConnectivityCheckResult::noNetwork();
    fakes.networkWait = 8s;
    state->start();
    advanceTo(76000);
    ASSERT_TRUE(state->showsNotice());

    state->retryBoot();
    EXPECT_TRUE(state->isRetrying());
    EXPECT_FALSE(state->showsNotice()) << "the spinner replaces the notice";
    // Second tap while the first retry is running; the number of checks below shows that it is
    // ignored.
    state->retryBoot();
    // The retry starts at 76000 ms and its check is again cut after 20 s, so the notice returns at
    // 96000 ms.
    advanceTo(96000 - 1);
    EXPECT_TRUE(state->isRetrying());
    advanceTo(96000);
    EXPECT_TRUE(state->showsNotice());
    EXPECT_EQ(fakes.checks, 4) << "a second tap while retrying starts no run";
    EXPECT_EQ(fakes.networkWaits, 2) << "no automatic retries after a manual one";
    EXPECT_EQ(state->autoRetryCount(), 2);
}

TEST_F(SplashScreenStateTest, AQuickManualRetryKeepsItsSpinnerFor1200Milliseconds)
{
    fakes.checkResult = ConnectivityCheckResult::noNetwork();
    state->start();
    // Three runs of one 120 ms step, the network waits answering at once.
    advanceTo(360);
    ASSERT_TRUE(state->showsNotice());
    EXPECT_EQ(state->noticeMessageKey(), QStringLiteral("splash_connectivity_no_network_message"));

    state->retryBoot();
    advanceTo(360 + 1199);
    // The check itself is over 120 ms after the tap; the rest of the time is the hold of the
    // spinner.
    EXPECT_TRUE(state->isRetrying());
    EXPECT_EQ(fakes.checks, 4);
    advanceTo(360 + 1200);
    EXPECT_FALSE(state->isRetrying());
    EXPECT_TRUE(state->showsNotice());
}

TEST_F(SplashScreenStateTest, AManualRetryThatGetsThroughOpensTheDestination)
{
    fakes.checkResult = ConnectivityCheckResult::noNetwork();
    fakes.pendingEmail = QStringLiteral("ayse@example.com");
    state->start();
    advanceTo(360);
    ASSERT_TRUE(state->showsNotice());

    // The fake reads its result when a check ends, so changing it here affects the next run.
    fakes.checkResult = ConnectivityCheckResult::passed();
    state->retryBoot();
    advanceTo(360 + 1199);
    // The hold also delays a success: the run needs only 360 ms, but the page opens at 1200 ms
    // after the tap.
    EXPECT_EQ(destinations->count(), 0);
    advanceTo(360 + 1200);
    ASSERT_EQ(destinations->count(), 1);
    EXPECT_EQ(destinations->at(0).at(0).value<SplashScreenState::Destination>(), SplashScreenState::ToVerifyEmail);
    // The second argument of the signal carries the address for the verification page.
    EXPECT_EQ(destinations->at(0).at(1).toString(), QStringLiteral("ayse@example.com"));
}

TEST_F(SplashScreenStateTest, ARunThatGetsThroughOpensTheDestinationOnce)
{
    state->start();
    // The second call must not begin another run; one check and one destination prove it.
    state->start();
    advanceTo(360);
    ASSERT_EQ(destinations->count(), 1);
    EXPECT_EQ(destinations->at(0).at(0).value<SplashScreenState::Destination>(), SplashScreenState::ToLogin);
    EXPECT_EQ(fakes.checks, 1);
    EXPECT_FALSE(state->isRetrying());
}

TEST_F(SplashScreenStateTest, ResultsOfARunThatEndsAfterTheScreenWentAwayAreDropped)
{
    // Makes the run finish with a guest boot that refreshes the rates, an entry the log can be
    // searched for at the end.
    fakes.cloudAvailable = false;
    state->markFirstFrameShown();
    EXPECT_EQ(fakes.splashVisible, true);
    state->start();
    // In the middle of the second step, which lasts from 120 ms to 240 ms.
    advanceTo(200);
    destinations.reset();
    // Only the state goes. The controller and the fakes stay, so the run it had started can carry
    // on.
    state.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(fakes.splashVisible, false) << "the blocking overlay may show once the splash is gone";

    advanceTo(1000);
    // The run itself went on to its end; nothing was left to open.
    EXPECT_TRUE(fakes.log.contains(QStringLiteral("guestBoot:rates")));
}

} // namespace
