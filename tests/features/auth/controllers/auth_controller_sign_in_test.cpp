/*
 * Exercises what a member does through AuthController once the program is running: signing in,
 * finishing after email verification, syncing the profile, changing the password and loading the
 * organization settings. Every test begins with an account bound to a member but signed out, and
 * the shell hook counts how often the default tab is restored. Failures are injected at the
 * company resolution or at the member read, and signInFailureOf turns whatever is thrown into a
 * string, so that one table can compare coded and uncoded errors. Besides the error, the tests
 * check whether the account stays signed in, since some paths need it afterwards.
 */
#include "features/auth/controllers/auth_controller_test_support.h"
#include "features/auth/models/auth_exceptions.h"
#include "features/auth/models/tenant_resolution_exception.h"
#include "features/auth/models/user_inactive_exception.h"

#include <stdexcept>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// The code of a coded failure, else the name the failure gives; "none" for success.
QString signInFailureOf(QCoro::Task<void> &&task)
{
    // The coded handler has to come first: a handler for std::exception ahead of it would also
    // take any coded failure derived from that class and return its text. A wrong password thus
    // gives "wrong-password", while the runtime_error of the table gives "resolver broke".
    try {
        run(std::move(task));
        return QStringLiteral("none");
    } catch (const CodedException &error) {
        return error.code();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
}

class AuthControllerSignInTest : public AuthControllerFixture {
protected:
    void SetUp() override
    {
        // The base must run first, as the account, the member and the hooks all belong to it.
        AuthControllerFixture::SetUp();
        // Leaves the account signed out, which the test without the cloud relies on.
        memberUid = createAccount();
        bindMemberTo(memberUid);
        hooks.resetShellToDefaultTab = [this]() -> QCoro::Task<void> {
            ++defaultTabResets;
            co_return;
        };
    }

    QString memberUid;
    // Counts completed sign-ins in effect: attempts that fail on an unverified email do not raise
    // it.
    int defaultTabResets = 0;
};

} // namespace

TEST_F(AuthControllerSignInTest, ASignInBuildsTheSessionAndSchedulesTheClaim)
{
    // A notice left from an earlier revocation, which a successful sign-in has to clear.
    notices.setNotice({SessionRevocationReason::AdminRevoked, std::nullopt, std::nullopt});
    bool sawLoading = false;
    // The flag goes up and down again within the call, so only the signal can show that it was
    // ever set. The value is latched: once true, the later change back to false does not erase it.
    QObject::connect(controller.get(), &AuthController::isLoadingChanged, controller.get(),
                     [&] { sawLoading = sawLoading || controller->isLoading(); });
    // Typed as the member typed it: blanks and capitals.
    run(controller->signIn(QStringLiteral("  A@x.COM "), kPassword));
    ASSERT_TRUE(controller->currentUser());
    EXPECT_EQ(controller->currentUser()->id(), memberUid);
    EXPECT_EQ(controller->currentUserName(), "Ayşe");
    EXPECT_TRUE(controller->isSignedIn());
    EXPECT_TRUE(installation->settings->isManager());
    EXPECT_EQ(installation->company->companyId(), "c1");
    ASSERT_TRUE(postGate->pendingWork());
    // Signing in only queues the claim of the session; the work is still pending when signIn
    // returns.
    EXPECT_EQ(postGate->pendingWork()->sessionMode(), AuthSessionBootstrapMode::Claim);
    EXPECT_EQ(postGate->pendingWork()->uid(), memberUid);
    EXPECT_FALSE(notices.notice());
    EXPECT_EQ(defaultTabResets, 1);
    EXPECT_TRUE(sawLoading);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_TRUE(sessions->hasOnRemoteRevocation());
}

TEST_F(AuthControllerSignInTest, FailuresMapToTheSignInExceptionsAndSignTheAccountOutWhereTheyShould)
{
    // Each row breaks one step: resolution fails the company lookup, memberRead the reading of
    // members, noMember removes the record, and password fails before either. Unavailable and
    // refused cloud errors become exceptions of their own, while internal and aborted pass through
    // with their codes.
    const struct {
        const char *name;
        std::exception_ptr resolution;
        std::exception_ptr memberRead;
        bool noMember;
        QString password;
        QString expected;
        // True for a single row, the failure that is no cloud error: it passes through unchanged
        // and leaves the account signed in.
        bool staysSignedIn;
    } cases[] = {
        {"no company", std::make_exception_ptr(TenantResolutionException()), nullptr, false, kPassword, "AuthUserNotRegisteredException", false},
        {"inactive", std::make_exception_ptr(UserInactiveException()), nullptr, false, kPassword, "AuthUserInactiveException", false},
        {"resolution unavailable", std::make_exception_ptr(CloudException::unavailable()), nullptr, false, kPassword,
         "AuthFirestoreUnavailableException", false},
        {"resolution refused", std::make_exception_ptr(CloudException::permissionDenied()), nullptr, false, kPassword,
         "AuthFirestorePermissionDeniedException", false},
        {"resolution internal", std::make_exception_ptr(CloudException::internal()), nullptr, false, kPassword, "internal", false},
        {"resolution not a cloud error", std::make_exception_ptr(std::runtime_error("resolver broke")), nullptr, false, kPassword,
         "resolver broke", true},
        {"members unavailable", nullptr, std::make_exception_ptr(CloudException::unavailable()), false, kPassword,
         "AuthFirestoreUnavailableException", false},
        {"members refused", nullptr, std::make_exception_ptr(CloudException::permissionDenied()), false, kPassword,
         "AuthFirestorePermissionDeniedException", false},
        {"members aborted", nullptr, std::make_exception_ptr(CloudException::aborted()), false, kPassword, "aborted", false},
        {"no member", nullptr, nullptr, true, kPassword, "AuthUserNotRegisteredException", false},
        {"wrong password", nullptr, nullptr, false, QStringLiteral("not the password"), "wrong-password", false},
    };
    for (const auto &c : cases) {
        // The row that stays signed in would otherwise carry its account over into the next one.
        run(cloudAuth->signOut());
        // Drops anything left unused, so that a row without a scripted failure resolves normally.
        resolutionScript.clear();
        if (c.resolution)
            resolutionScript.push_back({0ms, c.resolution});
        // Assigned on every pass, also when null, which removes the failure of the row before.
        users.readFailure = c.memberRead;
        bindMemberTo(memberUid);
        // Has to come after bindMemberTo, which puts the record back.
        if (c.noMember)
            users.members.clear();
        EXPECT_EQ(signInFailureOf(controller->signIn(QStringLiteral("a@x.com"), c.password)), c.expected) << c.name;
        EXPECT_EQ(cloudAuth->isSignedIn(), c.staysSignedIn) << c.name;
        EXPECT_FALSE(controller->currentUser()) << c.name;
        EXPECT_FALSE(controller->isLoading()) << c.name;
        EXPECT_FALSE(postGate->pendingWork()) << c.name;
    }
}

TEST_F(AuthControllerSignInTest, AnAccountThatMustVerifyItsEmailStaysSignedInUntilItIsVerified)
{
    bindMemberTo(memberUid, true);
    EXPECT_EQ(signInFailureOf(controller->signIn(QStringLiteral("a@x.com"), kPassword)), "AuthEmailNotVerifiedException");
    // finalizeSessionAfterEmailVerification continues with this account and asks for no password,
    // so it must not be signed out here.
    EXPECT_TRUE(cloudAuth->isSignedIn());
    EXPECT_TRUE(controller->pendingEmailVerification());
    EXPECT_EQ(controller->pendingVerificationEmail(), "a@x.com");
    // The email check comes before the company resolution, so none has been requested yet.
    EXPECT_EQ(resolutions, 0);

    // Still unverified: the page stays with its flags.
    EXPECT_EQ(signInFailureOf(controller->finalizeSessionAfterEmailVerification()), "AuthEmailNotVerifiedException");
    EXPECT_TRUE(controller->pendingEmailVerification());
    EXPECT_FALSE(controller->currentUser());

    // Lifts the demand in the member's record instead of verifying the address, which is enough
    // for the next call to go through.
    bindMemberTo(memberUid, false);
    run(controller->finalizeSessionAfterEmailVerification());
    ASSERT_TRUE(controller->currentUser());
    EXPECT_FALSE(controller->pendingEmailVerification());
    EXPECT_EQ(controller->pendingVerificationEmail(), "");
    ASSERT_TRUE(postGate->pendingWork());
    EXPECT_EQ(postGate->pendingWork()->sessionMode(), AuthSessionBootstrapMode::Claim);
    // Three attempts were made, but only the last completed a session and restored the tab.
    EXPECT_EQ(defaultTabResets, 1);
}

TEST_F(AuthControllerSignInTest, WithoutTheCloudASignInDoesNothing)
{
    cloudAvailable = false;
    run(controller->signIn(QStringLiteral("a@x.com"), kPassword));
    EXPECT_FALSE(cloudAuth->isSignedIn());
    EXPECT_FALSE(controller->currentUser());
    // The generation has not moved, so the call gave up before beginning a session.
    EXPECT_EQ(controller->sessionGeneration(), 0u);
}

TEST_F(AuthControllerSignInTest, SyncingAnotherMembersRecordChangesNothingTheOwnOneIsTaken)
{
    run(controller->signIn(QStringLiteral("a@x.com"), kPassword));
    // Not a manager, unlike the signed-in member, so adopting this record by mistake would show in
    // the settings as well as in the name.
    const AppUser other = AppUser(QStringLiteral("u9"), QStringLiteral("Mert"), QStringLiteral("m@x.com")).copyWith({.isManager = false});
    run(controller->syncCurrentUser(other));
    EXPECT_EQ(controller->currentUser()->id(), memberUid);
    EXPECT_EQ(controller->currentUser()->name(), "Ayşe");
    EXPECT_TRUE(installation->settings->isManager());

    // The id is unchanged, so this counts as the member's own record, and both name and manager
    // flag are taken over.
    const AppUser demoted = controller->currentUser()->copyWith({.name = QStringLiteral("Ayşe K."), .isManager = false});
    run(controller->syncCurrentUser(demoted));
    EXPECT_EQ(controller->currentUser()->name(), "Ayşe K.");
    EXPECT_FALSE(installation->settings->isManager());

    // The profile refresh picks the member's record by id.
    users.members = {other, controller->currentUser()->copyWith({.isManager = true})};
    // The other member stands first in the list, so taking the first record would fail. The
    // manager flag is false before this call and true in the own record, which shows that the
    // refresh stored it.
    run(controller->refreshCurrentUserProfile());
    EXPECT_TRUE(installation->settings->isManager());
    EXPECT_EQ(controller->currentUser()->id(), memberUid);
}

TEST_F(AuthControllerSignInTest, APasswordChangeClearsTheTemporaryPasswordDemandOnlyWhenItIsSet)
{
    run(controller->signIn(QStringLiteral("a@x.com"), kPassword));
    run(controller->changePassword(kPassword, QStringLiteral("second secret")));
    // With no demand set, the password changes without any write to the member's record.
    EXPECT_TRUE(users.updates.empty());
    EXPECT_FALSE(controller->isLoading());

    // The demand is put on the controller's current user through a sync; this adds nothing to
    // users.updates, as the single update counted below shows.
    run(controller->syncCurrentUser(controller->currentUser()->copyWith({.mustChangePassword = true})));
    // The current password is now the second one. This change succeeds, so the demand is cleared
    // both in the written record and in the current user.
    run(controller->changePassword(QStringLiteral("second secret"), QStringLiteral("third secret")));
    ASSERT_EQ(users.updates.size(), 1u);
    EXPECT_EQ(users.updates.front().id(), memberUid);
    EXPECT_FALSE(users.updates.front().mustChangePassword());
    EXPECT_FALSE(controller->currentUser()->mustChangePassword());

    // The new password is the account's now; a wrong current one changes nothing.
    EXPECT_EQ(signInFailureOf(controller->changePassword(QStringLiteral("second secret"), QStringLiteral("x secret"))), "wrong-password");
    run(cloudAuth->signOut());
    // Would throw if the rejected change had altered the password after all.
    run(cloudAuth->signInWithEmailAndPassword(QStringLiteral("a@x.com"), QStringLiteral("third secret")));
    // Signed out on purpose: the next attempt names the right password and still fails, because
    // there is no account to change.
    run(cloudAuth->signOut());
    EXPECT_EQ(signInFailureOf(controller->changePassword(QStringLiteral("third secret"), QStringLiteral("x secret"))),
              "AuthSessionMissingException");
}

TEST_F(AuthControllerSignInTest, DeferredOrganizationSettingsLoadAndFollowTheCloudForAMemberOnly)
{
    // Before the sign-in the call returns without error but starts no listening.
    run(controller->loadDeferredOrganizationSettings());
    EXPECT_FALSE(installation->service->isListening());
    run(controller->signIn(QStringLiteral("a@x.com"), kPassword));
    run(controller->loadDeferredOrganizationSettings());
    EXPECT_TRUE(installation->service->isListening());
    EXPECT_TRUE(run(admin->get("companies/c1/modular_tank/root/organization_settings/global")).exists);
}
