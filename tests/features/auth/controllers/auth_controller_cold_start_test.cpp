/*
 * Runs AuthController::initialize as a program start would, with an account already signed in or
 * none, and checks which state is left behind. A start can end with the member set and validation
 * work queued, with verification pending, with the session cleared, or with nothing touched when
 * the cloud is absent. The fixture's resolutionScript delays or fails the company resolution,
 * resolutions counts how often the controller asked for it, and the virtual clock brings the time
 * limits about. A slow resolution must have begun before the clock is advanced, or its delay would
 * be counted from the wrong moment.
 */
#include "features/auth/controllers/auth_controller_test_support.h"
#include "features/auth/models/tenant_resolution_exception.h"
#include "features/auth/models/user_inactive_exception.h"
#include "features/auth/services/auth_gate_status_reporter.h"
#include "support/debug_log_capture.h"

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

class AuthControllerColdStartTest : public AuthControllerFixture {
protected:
    // The account of the member u1, signed in as a previous run left it.
    QString signedInMember(bool emailVerificationRequired = false)
    {
        // Only the first call creates the account; later ones sign in to it again. The loop over
        // refused accounts needs this, because each of its passes ends signed out.
        if (memberUid.isEmpty())
            memberUid = createAccount(QStringLiteral("a@x.com"), true);
        else
            run(cloudAuth->signInWithEmailAndPassword(QStringLiteral("a@x.com"), kPassword));
        bindMemberTo(memberUid, emailVerificationRequired);
        // Resolved beforehand, so that a start which clears the company makes a visible change.
        // This direct call does not add to resolutions.
        run(installation->company->resolve(QStringLiteral("c1"), QString()));
        return memberUid;
    }

    QString memberUid;
};

} // namespace

TEST_F(AuthControllerColdStartTest, AMemberFoundIsSetAndTheSessionIsValidatedAfterTheFirstFrame)
{
    const QString uid = signedInMember();
    // Set to the opposite of the member's record, so that the true value below must come from the
    // start itself.
    run(installation->settings->setIsManager(false));
    QStringList progress;
    AuthGateStatusReporter::setListener([&](const QString &key) { progress.append(key); });
    run(controller->initialize());
    // The listener is static and refers to the local list, so it has to be removed before the list
    // goes out of scope.
    AuthGateStatusReporter::setListener({});
    EXPECT_EQ(progress, QStringList({"auth_gate_checking_session", "auth_gate_verifying_session",
                                     "auth_gate_checking_email_verification", "auth_gate_loading_user_profile"}));
    ASSERT_TRUE(controller->currentUser());
    EXPECT_EQ(controller->currentUser()->id(), uid);
    EXPECT_TRUE(installation->settings->isManager());
    EXPECT_FALSE(controller->pendingEmailVerification());
    ASSERT_TRUE(postGate->pendingWork());
    EXPECT_EQ(postGate->pendingWork()->uid(), uid);
    // A restored session is validated, whereas a fresh sign-in queues a claim.
    EXPECT_EQ(postGate->pendingWork()->sessionMode(), AuthSessionBootstrapMode::Validate);
    EXPECT_TRUE(sessions->hasOnRemoteRevocation());
}

TEST_F(AuthControllerColdStartTest, WithoutAnAccountTheSessionIsCleared)
{
    run(installation->company->resolve(QStringLiteral("c1"), QString()));
    run(controller->initialize());
    EXPECT_FALSE(controller->currentUser());
    EXPECT_FALSE(installation->company->isResolved());
    EXPECT_FALSE(postGate->pendingWork());
    EXPECT_EQ(resolutions, 0);
}

TEST_F(AuthControllerColdStartTest, AReloadPastTenSecondsClearsTheSessionBeforeTheTwentySecondLimit)
{
    signedInMember();
    // Fifteen seconds lies between the two limits, so a start that ends at ten can only have been
    // stopped by the shorter one.
    authBackend->reloadDelay = 15s;
    DebugLogCapture log;
    const auto cold = start(controller->initialize());
    clock->advance(9s);
    processEvents();
    EXPECT_FALSE(cold->done);
    clock->advance(1s);
    ASSERT_TRUE(waitUntil([&] { return cold->done; }));
    // Running out of time ends the start normally; the caller sees no exception, only the logged
    // line.
    EXPECT_FALSE(cold->failure);
    EXPECT_EQ(elapsedMs(), 10000);
    EXPECT_TRUE(log.lines().contains(AuthController::kColdStartTimedOutLine));
    EXPECT_FALSE(controller->currentUser());
    EXPECT_FALSE(installation->company->isResolved());
    EXPECT_EQ(resolutions, 0);
    clock->advance(5s); // the held-back reload ends
    processEvents();
}

TEST_F(AuthControllerColdStartTest, AnUnverifiedAccountThatMustVerifyStaysSignedInWithVerificationPending)
{
    signedInMember(true);
    run(controller->initialize());
    EXPECT_TRUE(controller->pendingEmailVerification());
    EXPECT_EQ(controller->pendingVerificationEmail(), "a@x.com");
    EXPECT_FALSE(controller->currentUser());
    // The account has to stay signed in for the verification to be completed, while the member is
    // not yet set and the company not yet asked for.
    EXPECT_TRUE(cloudAuth->isSignedIn());
    EXPECT_FALSE(postGate->pendingWork());
    EXPECT_EQ(resolutions, 0);
}

TEST_F(AuthControllerColdStartTest, InactiveOrUnregisteredAccountsAreSignedOutQuietly)
{
    // A null resolution means that the company resolves and the start gets as far as looking for
    // the member, who is then missing.
    const struct {
        const char *name;
        std::exception_ptr resolution;
        bool member;
    } cases[] = {
        {"inactive", std::make_exception_ptr(UserInactiveException()), true},
        {"no company", std::make_exception_ptr(TenantResolutionException()), true},
        {"no member", nullptr, false},
    };
    for (const auto &c : cases) {
        signedInMember();
        if (c.resolution)
            resolutionScript.push_back({0ms, c.resolution});
        // Must follow signedInMember, which binds the member again on each pass.
        if (!c.member)
            users.members.clear();
        // The same causes make signIn throw; a start has nobody waiting for an error and ends
        // quietly.
        EXPECT_NO_THROW(run(controller->initialize())) << c.name;
        EXPECT_FALSE(controller->currentUser()) << c.name;
        EXPECT_FALSE(cloudAuth->isSignedIn()) << c.name;
        EXPECT_FALSE(installation->company->isResolved()) << c.name;
        EXPECT_FALSE(postGate->pendingWork()) << c.name;
    }
}

TEST_F(AuthControllerColdStartTest, AfterTheTwentySecondLimitTheLateResultChangesNothing)
{
    const QString uid = signedInMember();
    // Ends successfully five seconds past the limit, so any state found afterwards would have come
    // from the late result.
    resolutionScript.push_back({25s, nullptr});
    DebugLogCapture log;
    const auto cold = start(controller->initialize());
    // The resolution has to be waiting already, so that its 25 seconds count from zero and end
    // after the 20 second limit.
    ASSERT_TRUE(waitUntil([&] { return resolutions == 1; }));
    clock->advance(20s);
    ASSERT_TRUE(waitUntil([&] { return cold->done; }));
    EXPECT_TRUE(log.lines().contains(AuthController::kColdStartTimedOutLine));
    EXPECT_FALSE(controller->currentUser());

    // The resolution ends late, with the company resolved: no member, no work.
    clock->advance(5s);
    processEvents();
    EXPECT_EQ(resolutions, 1);
    EXPECT_FALSE(controller->currentUser());
    // A late continuation would have taken the manager flag from the member's record.
    EXPECT_FALSE(installation->settings->isManager());
    EXPECT_FALSE(postGate->pendingWork());
}

TEST_F(AuthControllerColdStartTest, ALateFailureOfTheTimedOutStartLeavesANewSignInAlone)
{
    const QString uid = signedInMember();
    // The only scripted entry, used up by the start; the sign-in further down therefore resolves
    // without delay or failure.
    resolutionScript.push_back({25s, std::make_exception_ptr(TenantResolutionException())});
    const auto cold = start(controller->initialize());
    ASSERT_TRUE(waitUntil([&] { return resolutions == 1; }));
    clock->advance(20s);
    ASSERT_TRUE(waitUntil([&] { return cold->done; }));

    // The member signs in on the sign-in page while the old resolution still waits.
    run(controller->signIn(QStringLiteral("a@x.com"), kPassword));
    ASSERT_TRUE(controller->currentUser());
    // Reaches 25 seconds, when the old resolution fails. On its own that failure signs the account
    // out, which would now hit the new session.
    clock->advance(5s);
    processEvents();
    // One resolution for the start and one for the sign-in.
    EXPECT_EQ(resolutions, 2);
    EXPECT_TRUE(cloudAuth->isSignedIn());
    ASSERT_TRUE(controller->currentUser());
    EXPECT_EQ(controller->currentUser()->id(), uid);
    EXPECT_TRUE(installation->company->isResolved());
}

TEST_F(AuthControllerColdStartTest, WithoutTheCloudNothingIsTouched)
{
    // Only the controller sees this flag: the helper below talks to cloudAuth directly and still
    // signs in.
    cloudAvailable = false;
    signedInMember();
    run(controller->initialize());
    EXPECT_FALSE(controller->currentUser());
    EXPECT_TRUE(installation->company->isResolved());
    EXPECT_TRUE(cloudAuth->isSignedIn());
    EXPECT_FALSE(sessions->hasOnRemoteRevocation());
}
