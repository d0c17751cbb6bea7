/*
 * Checks the queue that runs follow-up work after a sign-in, a cold start or a guest boot. Each
 * collaborator and step appends a name to one shared log, so a test reads the order of the work,
 * and what was left out, from a single list. A test schedules a job, starts it, and lets the event
 * loop run until the controller is idle; slow steps sleep on the virtual clock and finish when the
 * test advances it. Flags on the fixture choose refusals, blocks, delays and failures, and are
 * read while the job runs.
 */
#include "core/hooks/auth_post_gate_steps.h"
#include "features/auth/controllers/auth_post_gate_controller.h"
#include "support/virtual_time_test.h"

#include <QStringList>
#include <QTest>

#include <stdexcept>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// Every step records its name; the session and settings steps are the controller's own
// collaborators, the others the registered steps of later features.
class AuthPostGateControllerTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        member = AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("a@x.com"));
        steps.startDesktopInbox = recorder(QStringLiteral("inbox"));
        // The root flag becomes part of the log entry, so a test can see which kind of user the
        // controller passed on.
        steps.syncMinRequiredVersion = [this](bool isRoot) -> QCoro::Task<void> {
            log.append(isRoot ? QStringLiteral("minVersion:root") : QStringLiteral("minVersion"));
            co_return;
        };
        steps.shouldBlockUser = [this](std::optional<AppUser> user) -> QCoro::Task<bool> {
            log.append(QStringLiteral("versionGate:") + (user ? user->id() : QStringLiteral("none")));
            co_return blockVersion;
        };
        steps.showUpdateRequiredDialog = recorder(QStringLiteral("requiredUpdate"));
        steps.maybeShowOptionalUpdateDialog = recorder(QStringLiteral("optionalUpdate"));
        steps.refreshExchangeRates = recorder(QStringLiteral("exchangeRates"));
        steps.checkConnectivity = recorder(QStringLiteral("connectivity"));
        // Collects what the controller reports instead of letting it disappear, so a test can tell
        // a job that failed from one that was stopped.
        steps.handleUnhandledError = [this](std::exception_ptr failure) { failures.push_back(failure); };

        AuthPostGateController::Collaborators collaborators;
        collaborators.currentUser = [this] { return member; };
        collaborators.validateSession = [this](QString uid) -> QCoro::Task<bool> {
            log.append(QStringLiteral("validate:") + uid);
            co_return sessionOwned;
        };
        collaborators.claimSession = [this](QString uid) -> QCoro::Task<void> {
            log.append(QStringLiteral("claim:") + uid);
            co_return;
        };
        collaborators.signOutFromRemoteSessionRevocation = [this]() -> QCoro::Task<void> {
            log.append(QStringLiteral("forcedSignOut"));
            // The real sign-out clears the session, which resets the queue.
            member.reset();
            controller->reset();
            co_return;
        };
        // The order matters when both flags are set: the start is logged, the sleep passes, the
        // end is logged and then the step throws. A test can thus queue another job during the
        // sleep, before the failure happens.
        collaborators.loadDeferredOrganizationSettings = [this]() -> QCoro::Task<void> {
            log.append(QStringLiteral("organizationSettings"));
            if (slowOrganizationSettings) {
                auto waiting = clock->sleep(5s);
                co_await waiting;
                log.append(QStringLiteral("organizationSettings:done"));
            }
            if (failOrganizationSettings)
                throw std::runtime_error("settings document unreadable");
        };
        collaborators.isCloudAvailable = [this] { return cloudAvailable; };
        collaborators.isRootUser = [](const AppUser &user) { return user.isRoot(); };
        // The controller gets a pointer, not a copy, so a test can still replace or clear a step
        // after SetUp.
        collaborators.steps = &steps;
        controller = std::make_unique<AuthPostGateController>(std::move(collaborators));
    }

    AuthPostGateSteps::Step recorder(const QString &name)
    {
        // The name is captured by value because the recorder runs long after the caller's string
        // is gone.
        return [this, name]() -> QCoro::Task<void> {
            log.append(name);
            co_return;
        };
    }

    // Both conditions are needed: a job may be waiting while none runs. The limit is five seconds
    // of real time and the clock is not advanced here, so a sleeping step must be released first.
    bool waitIdle()
    {
        return QTest::qWaitFor([this] { return !controller->isRunning() && !controller->pendingWork(); }, 5000);
    }

    QStringList log;
    std::vector<std::exception_ptr> failures;
    std::optional<AppUser> member;
    bool sessionOwned = true;
    bool blockVersion = false;
    bool cloudAvailable = true;
    bool slowOrganizationSettings = false;
    bool failOrganizationSettings = false;
    // Declared before the controller that points to it, so it is destroyed after it.
    AuthPostGateSteps steps;
    std::unique_ptr<AuthPostGateController> controller;
};

// The log of an undisturbed member job without its first entry, which is validate or claim
// depending on how the job was scheduled.
const QStringList kPostGateMemberSteps = {"inbox",          "organizationSettings", "minVersion", "versionGate:u1",
                                          "optionalUpdate", "exchangeRates",        "connectivity"};

} // namespace

TEST(AuthSessionBootstrapModeTest, DiagnosticTextsNameTheMode)
{
    EXPECT_EQ(authSessionBootstrapModeText(AuthSessionBootstrapMode::None), "AuthSessionBootstrapMode.none");
    EXPECT_EQ(authSessionBootstrapModeText(AuthSessionBootstrapMode::Validate), "AuthSessionBootstrapMode.validate");
    EXPECT_EQ(authSessionBootstrapModeText(AuthSessionBootstrapMode::Claim), "AuthSessionBootstrapMode.claim");
}

TEST(AuthPostGateWorkTest, TheThreeKindsOfJobCarryTheirFlags)
{
    // memberWork stands for three flags that change together. The rates flag has its own column
    // because guest(true) sets it without any member work; the last two rows differ in the session
    // mode alone.
    const struct {
        AuthPostGateWork work;
        std::optional<QString> uid;
        AuthSessionBootstrapMode mode;
        bool memberWork;
        bool rates;
    } cases[] = {
        {AuthPostGateWork::guest(), std::nullopt, AuthSessionBootstrapMode::None, false, false},
        {AuthPostGateWork::guest(true), std::nullopt, AuthSessionBootstrapMode::None, false, true},
        {AuthPostGateWork::coldStartRestore("u1"), QStringLiteral("u1"), AuthSessionBootstrapMode::Validate, true, true},
        {AuthPostGateWork::freshSignIn("u1"), QStringLiteral("u1"), AuthSessionBootstrapMode::Claim, true, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.work.uid(), c.uid);
        EXPECT_EQ(c.work.sessionMode(), c.mode);
        EXPECT_EQ(c.work.loadOrganizationSettings(), c.memberWork);
        EXPECT_EQ(c.work.syncMinRequiredVersion(), c.memberWork);
        EXPECT_EQ(c.work.checkVersionGate(), c.memberWork);
        EXPECT_EQ(c.work.refreshExchangeRates(), c.rates);
    }
}

TEST_F(AuthPostGateControllerTest, AMemberJobBindsTheSessionThenRunsEveryStepInOrder)
{
    const struct {
        bool coldStart;
        QString sessionStep;
    } cases[] = {{true, "validate:u1"}, {false, "claim:u1"}};
    // Both rounds use u1 on the same controller, so this also shows that a member whose job has
    // completed can be scheduled again and gets the full run.
    for (const auto &c : cases) {
        log.clear();
        if (c.coldStart)
            controller->scheduleColdStartRestore("u1");
        else
            controller->scheduleFreshSignIn("u1");
        controller->startScheduled();
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(log, QStringList{c.sessionStep} + kPostGateMemberSteps) << c.sessionStep.toStdString();
        EXPECT_EQ(controller->completedUid(), "u1");
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(AuthPostGateControllerTest, ARefusedSessionRunsTheForcedSignOutAndNothingElse)
{
    sessionOwned = false;
    controller->scheduleColdStartRestore("u1");
    controller->startScheduled();
    ASSERT_TRUE(waitIdle());
    // The missing inbox entry shows that the session answer is awaited before any other step
    // begins. The sign-out also resets the queue, so no uid is marked as completed.
    EXPECT_EQ(log, QStringList({"validate:u1", "forcedSignOut"}));
    EXPECT_FALSE(controller->completedUid());
}

TEST_F(AuthPostGateControllerTest, ASignOutDuringTheSettingsStepLetsItFinishAndStopsEverythingAfter)
{
    slowOrganizationSettings = true;
    controller->scheduleFreshSignIn("u1");
    controller->startScheduled();
    // Waits until the step is asleep, so the reset below lands in the middle of it and not before
    // the job began.
    ASSERT_TRUE(QTest::qWaitFor([this] { return log.contains("organizationSettings"); }, 5000));
    // What the session clear does.
    member.reset();
    controller->reset();
    clock->advance(5s);
    ASSERT_TRUE(waitIdle());
    // The done entry proves that the running step was not cut off, and the missing minVersion that
    // the job looked again before going on.
    EXPECT_EQ(log, QStringList({"claim:u1", "inbox", "organizationSettings", "organizationSettings:done"}));
    EXPECT_FALSE(controller->completedUid());
}

TEST_F(AuthPostGateControllerTest, AResetBeforeTheFirstStepRunsNothing)
{
    controller->scheduleFreshSignIn("u1");
    controller->startScheduled();
    // No event loop has run since the start, so the empty log shows that startScheduled defers the
    // first step instead of running it on the spot.
    controller->reset();
    ASSERT_TRUE(waitIdle());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(AuthPostGateControllerTest, ABlockingVersionGateShowsTheRequiredDialogAndEndsTheJob)
{
    blockVersion = true;
    controller->scheduleFreshSignIn("u1");
    controller->startScheduled();
    ASSERT_TRUE(waitIdle());
    // The block comes after the version sync, so the gate judges with that step already done.
    // Optional update, rates and connectivity are absent.
    EXPECT_EQ(log, QStringList({"claim:u1", "inbox", "organizationSettings", "minVersion", "versionGate:u1", "requiredUpdate"}));
}

TEST_F(AuthPostGateControllerTest, GuestJobsCheckConnectivityAfterTheRatesWhenAsked)
{
    const struct {
        bool refreshExchangeRates;
        QStringList expected;
    } cases[] = {{true, {"exchangeRates", "connectivity"}}, {false, {"connectivity"}}};
    for (const auto &c : cases) {
        log.clear();
        controller->scheduleGuestBoot(c.refreshExchangeRates);
        controller->startScheduled();
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(log, c.expected);
        // A guest job has no uid, so finishing one leaves nothing to report as completed.
        EXPECT_FALSE(controller->completedUid());
    }
}

TEST_F(AuthPostGateControllerTest, StartingTwiceRunsTheJobOnce)
{
    controller->scheduleFreshSignIn("u1");
    controller->startScheduled();
    EXPECT_TRUE(controller->isRunning());
    // The second call meets a running job and the third, after the wait, an empty queue; neither
    // may repeat the work. One claim and one connectivity entry cover the job's beginning and end.
    controller->startScheduled();
    ASSERT_TRUE(waitIdle());
    controller->startScheduled();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(log.count("claim:u1"), 1);
    EXPECT_EQ(log.count("connectivity"), 1);
}

TEST_F(AuthPostGateControllerTest, AJobForTheSameMemberScheduledWhileItsWorkRanIsDroppedAnotherOneRuns)
{
    slowOrganizationSettings = true;
    controller->scheduleFreshSignIn("u1");
    controller->startScheduled();
    ASSERT_TRUE(QTest::qWaitFor([this] { return log.contains("organizationSettings"); }, 5000));
    // The waiting job has another session mode but the same uid, and that is enough to drop it
    // once the running job completes: validate:u1 never appears.
    controller->scheduleColdStartRestore("u1");
    clock->advance(5s);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(log.count("claim:u1"), 1);
    EXPECT_EQ(log.count("validate:u1"), 0);

    log.clear();
    controller->scheduleFreshSignIn("u1");
    controller->startScheduled();
    ASSERT_TRUE(QTest::qWaitFor([this] { return log.contains("organizationSettings"); }, 5000));
    // A guest job differs from the running member job, so it is kept and starts by itself when
    // that one ends, without another startScheduled.
    controller->scheduleGuestBoot();
    clock->advance(5s);
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(log.count("connectivity"), 2); // the member's job, then the guest job
}

TEST_F(AuthPostGateControllerTest, AFailingStepEndsTheJobReportsTheFailureAndStartsTheNextJob)
{
    failOrganizationSettings = true;
    slowOrganizationSettings = true;
    controller->scheduleFreshSignIn("u1");
    controller->startScheduled();
    ASSERT_TRUE(QTest::qWaitFor([this] { return log.contains("organizationSettings"); }, 5000));
    controller->scheduleGuestBoot();
    clock->advance(5s);
    ASSERT_TRUE(waitIdle());
    // The single connectivity entry belongs to the guest job, since the member's job ended at the
    // failure. Its rates are missing because scheduleGuestBoot was called without asking for them.
    EXPECT_EQ(log, QStringList({"claim:u1", "inbox", "organizationSettings", "organizationSettings:done", "connectivity"}));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_FALSE(controller->completedUid());
}

TEST_F(AuthPostGateControllerTest, WithoutAMemberOrTheCloudTheMemberStepsAreLeftOut)
{
    member.reset();
    controller->scheduleFreshSignIn("u1");
    controller->startScheduled();
    ASSERT_TRUE(waitIdle());
    // Not even the claim is logged: with no current user the job stops before it touches the
    // session.
    EXPECT_TRUE(log.isEmpty());

    member = AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("a@x.com")).copyWith({.isRoot = true});
    cloudAvailable = false;
    steps.checkConnectivity = nullptr; // an unset step is skipped
    controller->scheduleColdStartRestore("u1");
    controller->startScheduled();
    ASSERT_TRUE(waitIdle());
    // Two entries are missing for different reasons: inbox because the cloud is unavailable,
    // connectivity because its step was cleared above.
    EXPECT_EQ(log, QStringList({"validate:u1", "organizationSettings", "minVersion:root", "versionGate:u1", "optionalUpdate",
                                "exchangeRates"}));
}

TEST_F(AuthPostGateControllerTest, AHeldNotificationClickIsReplayedOnlyAfterEveryMemberStepHasRun)
{
    // The replay opens a page that may stay open for long: it starts once the job's steps have all
    // run, without holding the job, and never past a blocking version gate or without the cloud.
    steps.replayHeldNotificationClick = [this]() -> QCoro::Task<void> {
        // Logged before and after the sleep, so an open page shows as replay without
        // replay:closed.
        log.append(QStringLiteral("replay"));
        auto waiting = clock->sleep(60s);
        co_await waiting;
        log.append(QStringLiteral("replay:closed"));
    };
    const struct {
        const char *name;
        bool blockVersion;
        bool cloudAvailable;
        bool replays;
    } cases[] = {
        {"a member job", false, true, true},
        {"a blocking version gate", true, true, false},
        {"no cloud", false, false, false},
    };
    for (const auto &c : cases) {
        log.clear();
        blockVersion = c.blockVersion;
        cloudAvailable = c.cloudAvailable;
        controller->scheduleFreshSignIn("u1");
        controller->startScheduled();
        ASSERT_TRUE(waitIdle()) << c.name << ": the job ends while the replayed page is open";
        // Gives the event loop a moment after the job has ended, so that a replay has time to
        // start, including one that should not.
        QTest::qWait(10);
        EXPECT_EQ(log.contains(QStringLiteral("replay")), c.replays) << c.name;
        if (c.replays) {
            // As the last entry, replay also proves that the page is still open, because its
            // closing would have been logged behind it.
            EXPECT_EQ(log.last(), QStringLiteral("replay")) << c.name;
            EXPECT_EQ(log.indexOf(QStringLiteral("replay")), log.indexOf(QStringLiteral("connectivity")) + 1) << c.name;
        }
        // Lets the open page close within its own round; otherwise replay:closed could turn up in
        // the log of the next case.
        clock->advance(60s);
        QTest::qWait(10);
        controller->reset();
    }
}
