/*
 * Runs the splash controller's start-up sequence against fake services on virtual time and checks
 * its order, its timing and its result. A test sets up the fakes, calls start(), which launches
 * the run as a coroutine, and then either advances the clock by hand or lets finish() do so until
 * the run has ended. The outcome is a variant: a destination page, or a connectivity failure that
 * blocks the boot. The order of service calls is read from the shared log in the fakes, and the
 * status keys are collected from the controller's signal.
 */
#include "features/gatekeeper/controllers/splash_controller.h"
#include "features/gatekeeper/splash_boot_fakes.h"
#include "support/debug_log_capture.h"
#include "support/virtual_time_test.h"

#include <QStringList>

#include <memory>
#include <optional>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// Outcome of one run, shared between the test and the coroutine that fills it in.
struct SplashControllerRun {
    bool done = false;
    std::optional<SplashBootResult> result;
};

// Waits for the boot result and stores it. The run is held by a shared pointer in the coroutine,
// so it stays valid even if the test lets go of it first; the controller is only referenced and
// has to outlive the run. Should the boot throw, done stays false and finish() gives up at its
// limit.
QCoro::Task<void> splashControllerResolveInto(SplashController &controller, std::shared_ptr<SplashControllerRun> run)
{
    auto resolving = controller.resolveBootResult();
    SplashBootResult result = co_await resolving;
    // The result is stored before done is set, so a finished run has a result.
    run->result = std::move(result);
    run->done = true;
}

class SplashControllerTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        controller = std::make_unique<SplashController>(fakes.collaborators());
        // Records changes only. The key shown from the beginning does not appear in the list.
        QObject::connect(controller.get(), &SplashController::statusKeyChanged,
                         [this] { shownKeys.append(controller->statusKey()); });
    }

    std::shared_ptr<SplashControllerRun> start()
    {
        auto run = std::make_shared<SplashControllerRun>();
        // A QCoro task starts at once and goes on when the returned task is dropped, so the first
        // step is already under way when start() returns.
        splashControllerResolveInto(*controller, run);
        return run;
    }

    // Advances to the end of the run; its time since the start in whole milliseconds.
    qint64 finish(const std::shared_ptr<SplashControllerRun> &run)
    {
        // The limit of two minutes keeps a run that never ends from hanging the test. Time moves
        // in steps of 10 ms, so the returned value is a multiple of 10, and expected times have to
        // be too.
        while (!run->done && elapsedMs() < 120000)
            clock->advance(10ms);
        return elapsedMs();
    }

    // Declared before the controller so that it is destroyed after it: the controller's
    // collaborators point back into the fakes.
    test::SplashBootFakes fakes;
    std::unique_ptr<SplashController> controller;
    QStringList shownKeys;
};

// One start-up situation, the page it must lead to and the guest boot entries that must close the
// log.
struct SplashDestinationCase {
    const char *name;
    bool cloudAvailable;
    bool signedIn;
    // Empty means no verification is pending; an empty string means one is pending but its address
    // is not known.
    std::optional<QString> pendingEmail;
    SplashBootDestination expected;
    QStringList guestBoot;
};

class SplashControllerDestinationTest : public SplashControllerTest, public ::testing::WithParamInterface<SplashDestinationCase> {};

TEST_P(SplashControllerDestinationTest, ChoosesThePageAndTheGuestBootAfterTheSignInInitialisation)
{
    const SplashDestinationCase &row = GetParam();
    fakes.cloudAvailable = row.cloudAvailable;
    fakes.signedIn = row.signedIn;
    fakes.pendingEmail = row.pendingEmail;
    // Long enough to outlast the other steps: it starts at 120 ms and ends at 620 ms, while the
    // steps are over at 360 ms. A page chosen without waiting would put the guest boot before
    // authInitialized in the log.
    fakes.authDuration = 500ms;

    auto run = start();
    finish(run);

    ASSERT_TRUE(run->result);
    // Null when the run ended in the blocked alternative, which the next check turns into a clear
    // failure.
    const auto *destination = std::get_if<SplashBootDestination>(&*run->result);
    ASSERT_NE(destination, nullptr);
    EXPECT_EQ(*destination, row.expected);
    // The sign-in starts before the rates and the session are bound, and its end comes after both.
    QStringList expectedLog{QStringLiteral("cacheVerifiedAccess"), QStringLiteral("authInitialize"), QStringLiteral("bindRates"),
                            QStringLiteral("bindSession"), QStringLiteral("authInitialized")};
    expectedLog.append(row.guestBoot);
    EXPECT_EQ(fakes.log, expectedLog);
}

// Only the run without the cloud asks the guest boot to refresh the rates, and a signed-in user
// gets no guest boot at all. An empty pending address still leads to the verification page.
INSTANTIATE_TEST_SUITE_P(
    Destinations, SplashControllerDestinationTest,
    ::testing::Values(
        SplashDestinationCase{"CloudOff", false, false, std::nullopt, {SplashDestinationPage::AppShell, {}}, {QStringLiteral("guestBoot:rates")}},
        SplashDestinationCase{"NobodySignedIn", true, false, std::nullopt, {SplashDestinationPage::Login, {}}, {QStringLiteral("guestBoot")}},
        SplashDestinationCase{"VerificationPending", true, false, QStringLiteral("ayse@example.com"),
                              {SplashDestinationPage::VerifyEmail, QStringLiteral("ayse@example.com")}, {QStringLiteral("guestBoot")}},
        SplashDestinationCase{"VerificationPendingWithoutAddress", true, false, QString(), {SplashDestinationPage::VerifyEmail, {}},
                              {QStringLiteral("guestBoot")}},
        SplashDestinationCase{"SignedIn", true, true, std::nullopt, {SplashDestinationPage::AppShell, {}}, {}}),
    [](const ::testing::TestParamInfo<SplashDestinationCase> &info) { return std::string(info.param.name); });

TEST_F(SplashControllerTest, EveryStepStaysOnScreenAtLeast120Milliseconds)
{
    // The sign-in fake takes no time by default, so the three steps alone decide the length: 3
    // times 120 ms is 360 ms.
    fakes.signedIn = true;
    auto run = start();
    EXPECT_EQ(controller->statusKey(), SplashController::kCheckingConnectivity);
    clock->advance(119ms);
    EXPECT_EQ(controller->statusKey(), SplashController::kCheckingConnectivity);
    clock->advance(1ms);
    EXPECT_EQ(controller->statusKey(), SplashController::kPreparingRates);
    clock->advance(119ms);
    EXPECT_EQ(controller->statusKey(), SplashController::kPreparingRates);
    clock->advance(1ms);
    EXPECT_EQ(controller->statusKey(), SplashController::kConnectingDatabase);
    clock->advance(119ms);
    EXPECT_FALSE(run->done);
    clock->advance(1ms);
    EXPECT_TRUE(run->done);
}

TEST_F(SplashControllerTest, TheSignInInitialisationRunsAlongsideTheLaterStepsAndIsAwaitedAtTheEnd)
{
    fakes.signedIn = true;
    // Started after the connectivity step (at 120 ms); the steps end at 360 ms.
    fakes.authDuration = 1000ms;
    auto run = start();
    // 120 ms for the first step plus 1000 ms of sign-in. Run one after the other, the steps and
    // the sign-in would take 1360 ms.
    EXPECT_EQ(finish(run), 1120);
}

TEST_F(SplashControllerTest, ShowsProgressKeysOnlyOnceTheDatabaseStepHasShownForItsTime)
{
    fakes.signedIn = true;
    // Reported at 120 ms, 320 ms and 520 ms after the start of the run; the listener is
    // installed at 360 ms.
    fakes.authReports = {{0ms, QStringLiteral("auth_gate_checking_session")},
                         {200ms, QStringLiteral("auth_gate_verifying_session")},
                         {400ms, QStringLiteral("auth_gate_loading_user_profile")}};
    fakes.authDuration = 600ms;
    auto run = start();
    finish(run);

    // The first two reports find no listener and are lost, so only the one at 520 ms follows the
    // keys of the steps.
    EXPECT_EQ(shownKeys, (QStringList{SplashController::kPreparingRates, SplashController::kConnectingDatabase,
                                      QStringLiteral("auth_gate_loading_user_profile")}));
    EXPECT_FALSE(fakes.listener) << "the listener is removed once the initialisation ended";
}

TEST_F(SplashControllerTest, AFailedSignInInitialisationIsLoggedAndTheBootGoesOnToTheSignInPage)
{
    fakes.authThrows = true;
    // The failure comes at 170 ms, while the later steps still run until 360 ms, so it has to be
    // kept until the sign-in is awaited.
    fakes.authDuration = 50ms;
    // Has to exist before the run starts in order to catch its lines.
    test::DebugLogCapture logs;
    auto run = start();
    finish(run);

    ASSERT_TRUE(run->result);
    EXPECT_EQ(std::get<SplashBootDestination>(*run->result).page, SplashDestinationPage::Login);
    EXPECT_TRUE(logs.lines().contains(SplashController::kAuthFailedPrefix + QStringLiteral("cold start failed")));
    EXPECT_FALSE(fakes.listener);
}

// One failing check with the result, the end time and the log line it must lead to. An empty log
// line means the log is not looked at.
struct SplashBlockedCase {
    const char *name;
    std::chrono::milliseconds checkDuration;
    ConnectivityCheckResult checkResult;
    bool checkThrows;
    ConnectivityCheckResult expected;
    qint64 expectedMs;
    QString expectedLogLine;
};

class SplashControllerBlockedTest : public SplashControllerTest, public ::testing::WithParamInterface<SplashBlockedCase> {};

TEST_P(SplashControllerBlockedTest, AFailedCheckEndsTheRunWithTheBlockingResult)
{
    const SplashBlockedCase &row = GetParam();
    fakes.checkDuration = row.checkDuration;
    fakes.checkResult = row.checkResult;
    fakes.checkThrows = row.checkThrows;
    test::DebugLogCapture logs;
    auto run = start();

    EXPECT_EQ(finish(run), row.expectedMs);
    ASSERT_TRUE(run->result);
    const auto *blocked = std::get_if<SplashBootConnectivityBlocked>(&*run->result);
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(blocked->result, row.expected);
    // A blocked run must not have touched the verified access, the sign-in, the bindings or the
    // guest boot.
    EXPECT_TRUE(fakes.log.isEmpty()) << fakes.log.join(QLatin1Char(',')).toStdString();
    if (!row.expectedLogLine.isEmpty()) {
        EXPECT_TRUE(logs.lines().contains(row.expectedLogLine)) << logs.lines().join(QLatin1Char('\n')).toStdString();
    }
    // Runs that end at the cap leave the check running on; let it end.
    clock->advance(30s);
}

// A check of 60 ms is held to the 120 ms of its step, while one of 350 ms ends the run at 350 ms.
// The check of 26350 ms is cut at 20000 ms, and the result is then probe failed, not the no
// network it would have given later. A check that throws also counts as probe failed, whatever
// result was set.
INSTANTIATE_TEST_SUITE_P(
    Failures, SplashControllerBlockedTest,
    ::testing::Values(
        SplashBlockedCase{"NoNetwork", 350ms, ConnectivityCheckResult::noNetwork(), false, ConnectivityCheckResult::noNetwork(), 350, {}},
        SplashBlockedCase{"NoInternet", 60ms, ConnectivityCheckResult::lookupFailed(), false, ConnectivityCheckResult::lookupFailed(), 120, {}},
        SplashBlockedCase{"CheckOutlastsItsCap", 26350ms, ConnectivityCheckResult::noNetwork(), false,
                          ConnectivityCheckResult::probeFailed(), 20000, SplashController::kTimedOutLine},
        SplashBlockedCase{"CheckFails", 10ms, ConnectivityCheckResult::passed(), true, ConnectivityCheckResult::probeFailed(), 120,
                          SplashController::kCheckFailedPrefix + QStringLiteral("resolver crashed")}),
    [](const ::testing::TestParamInfo<SplashBlockedCase> &info) { return std::string(info.param.name); });

} // namespace
