/*
 * Follows a signed-in member out of the program by each route: a voluntary sign-out, leaving the
 * verification page, a takeover by another device and the deletion of the account. SetUp signs in
 * and claims the device session, and every hook appends its name to hookLog, so the tests can
 * compare the exact order of the clean-up. The stored session and its events are read through
 * admin, which still works when the member's own account is gone. The routes share most steps and
 * differ in the notice, the logout event and the early stop of the inbox.
 */
#include "features/account_deletion/models/account_deletion_unavailable_exception.h"
#include "features/account_deletion/services/account_deletion_service.h"
#include "features/auth/controllers/auth_controller_test_support.h"
#include "features/auth/utils/session_rules.h"
#include "core/services/navigation_service.h"

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// A signed-in member whose device holds the session; every hook of later features records its
// name.
class AuthControllerSignOutTest : public AuthControllerFixture {
protected:
    void SetUp() override
    {
        AuthControllerFixture::SetUp();
        memberUid = createAccount();
        bindMemberTo(memberUid);
        // Builds a hook from a name. The pointer is kept rather than a copy, which is fine for the
        // string literals passed here, as they last for the whole run.
        const auto record = [this](const char *name) {
            return [this, name]() -> QCoro::Task<void> {
                hookLog.append(QString::fromLatin1(name));
                co_return;
            };
        };
        hooks.resetPushNotifications = record("resetPush");
        hooks.deletePushToken = record("deletePushToken");
        hooks.stopDesktopInbox = record("stopInbox");
        hooks.forgetConnectivityVerification = record("forgetConnectivity");
        hooks.resetOffersList = record("offers");
        hooks.resetOrdersList = record("orders");
        hooks.resetAssemblyPlan = record("assemblyPlan");
        hooks.resetUsersAdministration = record("users");
        hooks.resetNotificationPreferencesSummary = record("notificationPreferences");
        hooks.stopConfiguratorTemplatesWatch = record("templates");
        hooks.resetShellToDefaultTab = record("defaultTab");
        hooks.openLoginPage = [this](QObject *navigator) -> QCoro::Task<void> {
            // Telling the two apart proves that the controller passed on the navigator registered
            // with NavigationService and not some other object.
            hookLog.append(navigator == &rootNavigator ? QStringLiteral("login") : QStringLiteral("login elsewhere"));
            co_return;
        };
        // Registered before the sign-in, so that it is in place for any step that opens a page.
        NavigationService::instance().setNavigator(&rootNavigator);

        run(controller->signIn(QStringLiteral("a@x.com"), kPassword));
        // signIn leaves the claim as pending work; it is carried out directly here, so that the
        // device really holds the session.
        run(sessions->claimAndBind(memberUid));
        processEvents();
        // The sign-in runs hooks as well, such as the return to the default tab, and those must
        // not count towards the sign-out.
        hookLog.clear();
        // Events of one millisecond share their id: the later ones come a second after the login.
        clock->advance(1s);
    }
    void TearDown() override
    {
        // rootNavigator is a member of the fixture, so the service has to let go of it before the
        // fixture is destroyed.
        NavigationService::instance().setNavigator(nullptr);
        AuthControllerFixture::TearDown();
    }

    QString sessionPath() const { return "companies/c1/users/" + memberUid + "/active_session/current"; }
    ActiveSession storedSession() { return ActiveSession::fromMap(run(admin->get(sessionPath())).data); }
    // Returns the types in the order of the query, which sets no sorting, so callers only ask
    // whether a type is contained.
    QStringList eventTypes()
    {
        QStringList types;
        for (const CloudDocumentSnapshot &event : run(admin->query(CloudQuery("companies/c1/users/" + memberUid + "/session_events"))).documents)
            types.append(event.data.value("type").toText());
        return types;
    }

    QString memberUid;
    QStringList hookLog;
    QObject rootNavigator;
};

const QStringList kSignOutListResets = {"offers", "orders", "assemblyPlan", "users", "notificationPreferences"};
// Built from the list above and therefore defined after it: variables of one source file are
// initialized in the order of their definitions.
const QStringList kSignOutSessionClear = QStringList{"resetPush", "stopInbox", "forgetConnectivity"} + kSignOutListResets +
                                         QStringList{"templates"};

} // namespace

TEST_F(AuthControllerSignOutTest, AVoluntarySignOutReleasesTheSessionClearsTheNoticeAndEverythingInOrder)
{
    notices.setNotice({SessionRevocationReason::AdminRevoked, std::nullopt, std::nullopt});
    run(controller->signOut());
    // The list resets and the stop of the inbox appear twice, once ahead of the login page and
    // once within the session clear. That makes 18 entries, from deletePushToken to defaultTab.
    const QStringList expected = QStringList{"deletePushToken", "stopInbox"} + kSignOutListResets + QStringList{"login"} +
                                 kSignOutSessionClear + QStringList{"defaultTab"};
    EXPECT_EQ(hookLog, expected);
    EXPECT_FALSE(notices.notice());
    EXPECT_FALSE(controller->currentUser());
    EXPECT_FALSE(installation->settings->isManager());
    EXPECT_FALSE(installation->company->isResolved());
    EXPECT_FALSE(cloudAuth->isSignedIn());
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(sessions->isVoluntarySignOutInProgress());
    // The document stays in place and is marked as released instead of being deleted.
    EXPECT_TRUE(SessionRules::isReleasedSession(storedSession()));
    EXPECT_TRUE(eventTypes().contains("logout"));
}

TEST_F(AuthControllerSignOutTest, TheSignOutFromTheVerifyEmailPageLogsNoLogout)
{
    // Releases the session like the voluntary sign-out, but writes no logout event.
    run(controller->signOutFromPendingEmailVerification());
    EXPECT_FALSE(eventTypes().contains("logout"));
    EXPECT_TRUE(SessionRules::isReleasedSession(storedSession()));
    EXPECT_FALSE(controller->currentUser());
}

TEST_F(AuthControllerSignOutTest, ASignInDuringASlowSignOutKeepsItsSession)
{
    // The push token removal after the release takes 5 s.
    hooks.deletePushToken = [this]() -> QCoro::Task<void> {
        // Logged before the wait, so that the test can tell when the sign-out has reached this
        // point.
        hookLog.append(QStringLiteral("deletePushToken"));
        auto waiting = clock->sleep(5s);
        co_await waiting;
    };
    const auto signingOut = start(controller->signOut());
    // The sleep must have begun before the clock moves, and the sign-in has to fall between the
    // release and the rest of the sign-out.
    ASSERT_TRUE(waitUntil([&] { return hookLog.contains("deletePushToken"); }));
    run(controller->signIn(QStringLiteral("a@x.com"), kPassword));
    // From here on the log holds only what the sign-out does after waking up.
    hookLog.clear();

    clock->advance(5s);
    ASSERT_TRUE(waitUntil([&] { return signingOut->done; }));
    EXPECT_FALSE(signingOut->failure);
    // The sign-out ran its own steps, but its session clear gave way to the newer sign-in.
    EXPECT_TRUE(hookLog.contains("stopInbox"));
    // These two belong to the sign-out's own steps. "stopInbox" also occurs in the session clear,
    // so the absence of "templates" and "resetPush", which occur only there, is what proves that
    // the clear was skipped.
    EXPECT_TRUE(hookLog.contains("defaultTab"));
    EXPECT_FALSE(hookLog.contains("templates"));
    EXPECT_FALSE(hookLog.contains("resetPush"));
    ASSERT_TRUE(controller->currentUser());
    EXPECT_EQ(controller->currentUser()->id(), memberUid);
    EXPECT_TRUE(installation->company->isResolved());
    EXPECT_TRUE(installation->settings->isManager());
    // The claim queued by the newer sign-in has survived.
    EXPECT_TRUE(postGate->pendingWork());
}

TEST_F(AuthControllerSignOutTest, ATakeoverByAnotherDeviceSignsOutAndKeepsTheNotice)
{
    const SessionDeviceContext deviceB{"device-b", "XPS 13", "Debian", "1.0.0"};
    clock->advance(1s);
    // Writes the claim straight to the session document of the same member, as a second device
    // would; the controller learns of it only through its listener.
    run(FirestoreSessionRepository([this] { return FirestorePathResolver(admin, "c1", "modular_tank"); })
            .claimActiveSession(deviceB, QStringLiteral("203.0.113.9"), "session-b", memberUid));
    // The user can already be gone while later steps are still running, so the end of the
    // revocation is awaited too before the log is compared.
    ASSERT_TRUE(waitUntil([&] { return !controller->currentUser() && !sessions->isRemoteRevocationInProgress(); }));
    // The notice names the device and the address that the new claim carried.
    const SessionRevocationNotice expected{SessionRevocationReason::OtherDeviceLogin, QStringLiteral("XPS 13"), QStringLiteral("203.0.113.9")};
    EXPECT_EQ(notices.notice(), expected);
    // Unlike the voluntary sign-out, nothing stops the inbox ahead of the list resets; it is
    // stopped only within the session clear.
    EXPECT_EQ(hookLog, QStringList{"deletePushToken"} + kSignOutListResets + QStringList{"login"} + kSignOutSessionClear +
                           QStringList{"defaultTab"});
    EXPECT_FALSE(cloudAuth->isSignedIn());
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(installation->company->isResolved());
    // B's session stays B's.
    EXPECT_EQ(storedSession().deviceId, "device-b");
}

TEST_F(AuthControllerSignOutTest, AWrongPasswordLeavesTheMemberSignedInAndTheSessionHeld)
{
    // Taken before the attempt, so that the whole stored session can be compared and not just its
    // owner.
    const ActiveSession before = storedSession();
    EXPECT_EQ(codeOf(controller->deleteAccount(QStringLiteral("a@x.com"), QStringLiteral("not the password"))), "wrong-password");
    EXPECT_TRUE(deletion->calls.isEmpty());
    ASSERT_TRUE(controller->currentUser());
    EXPECT_TRUE(cloudAuth->isSignedIn());
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(sessions->isVoluntarySignOutInProgress());
    EXPECT_EQ(sessions->boundUid(), memberUid);
    EXPECT_TRUE(sessions->isListening());
    EXPECT_EQ(storedSession(), before);
    EXPECT_FALSE(eventTypes().contains("logout"));
    // Not even the push token was removed: the password is checked before any part of the sign-out
    // begins.
    EXPECT_TRUE(hookLog.isEmpty());
}

TEST_F(AuthControllerSignOutTest, ADeletionReleasesTheSessionAndSignsOutLocally)
{
    // The scope that the deletion is to report; the controller has to return it unchanged.
    deletion->scope = AccountDeletionScope::Tenant;
    notices.setNotice({SessionRevocationReason::AdminRevoked, std::nullopt, std::nullopt});
    EXPECT_EQ(run(controller->deleteAccount(QStringLiteral("a@x.com"), kPassword)), AccountDeletionScope::Tenant);
    EXPECT_EQ(deletion->calls, QStringList{"a@x.com"});
    // The same order as after a takeover, but here the notice is cleared, since the member asked
    // for this.
    EXPECT_EQ(hookLog, QStringList{"deletePushToken"} + kSignOutListResets + QStringList{"login"} + kSignOutSessionClear +
                           QStringList{"defaultTab"});
    EXPECT_FALSE(controller->currentUser());
    EXPECT_FALSE(notices.notice());
    EXPECT_TRUE(SessionRules::isReleasedSession(storedSession()));
    EXPECT_TRUE(eventTypes().contains("logout"));
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(sessions->isVoluntarySignOutInProgress());
}

TEST_F(AuthControllerSignOutTest, WithoutTheCloudDeletionIsUnavailable)
{
    // Switched off only now, because SetUp needs the cloud to sign in. The member stays signed in
    // after the refusal.
    cloudAvailable = false;
    EXPECT_THROW(run(controller->deleteAccount(QStringLiteral("a@x.com"), kPassword)), AccountDeletionUnavailableException);
    EXPECT_TRUE(deletion->calls.isEmpty());
    EXPECT_TRUE(controller->currentUser());
}

TEST_F(AuthControllerSignOutTest, ADeletionThroughTheCloudFunctionLeavesNothingToSignInWith)
{
    AccountDeletionService::Dependencies dependencies;
    dependencies.authService = authService.get();
    dependencies.isCloudAvailable = [] { return true; };
    dependencies.functions = [this] { return userDb; };
    dependencies.clock = clock.get();
    AccountDeletionService service(std::move(dependencies));
    // Calls are now passed on to the real service and still recorded, so the scope below is the
    // service's own answer. The service has to exist for as long as the controller may call it.
    deletion->real = &service;

    EXPECT_EQ(run(controller->deleteAccount(QStringLiteral("a@x.com"), kPassword)), AccountDeletionScope::Personal);
    EXPECT_EQ(deletion->calls, QStringList{"a@x.com"});
    EXPECT_FALSE(controller->currentUser());
    EXPECT_FALSE(cloudAuth->isSignedIn());
    // Nothing of the sign-in may remain: neither the stored token nor the account, the member's
    // record or the global user entry. The company itself stays.
    EXPECT_FALSE(run(secureStorage->read(QString::fromLatin1(CloudAuth::kSessionTokenKey))).has_value());
    EXPECT_FALSE(run(accounts().account(memberUid)).has_value());
    EXPECT_FALSE(run(admin->get("companies/c1/users/" + memberUid)).exists);
    EXPECT_FALSE(run(admin->get("global_users/" + memberUid)).exists);
    EXPECT_TRUE(run(admin->get("companies/c1")).exists);
    EXPECT_EQ(hookLog, QStringList{"deletePushToken"} + kSignOutListResets + QStringList{"login"} + kSignOutSessionClear +
                           QStringList{"defaultTab"});
    EXPECT_FALSE(controller->isLoading());

    // A restart finds no sign-in to restore.
    CloudAuth restarted(QString::fromLatin1(CloudAuth::kDefaultAppName), authBackend, secureStorage);
    // Uses the same backend and the same storage under the same name, so it finds exactly what a
    // new start of the program would find.
    run(restarted.restoreSession());
    EXPECT_FALSE(restarted.isSignedIn());
}

TEST_F(AuthControllerSignOutTest, AWrongPasswordReachesNeitherTheServiceNorTheFunction)
{
    AccountDeletionService::Dependencies dependencies;
    dependencies.authService = authService.get();
    dependencies.isCloudAvailable = [] { return true; };
    dependencies.functions = [this] { return userDb; };
    AccountDeletionService service(std::move(dependencies));
    // With the real service connected, a call that slipped through would delete actual records,
    // which the checks below would notice.
    deletion->real = &service;
    const ActiveSession before = storedSession();

    EXPECT_EQ(codeOf(controller->deleteAccount(QStringLiteral("a@x.com"), QStringLiteral("wrong"))), "wrong-password");
    EXPECT_TRUE(deletion->calls.isEmpty());
    EXPECT_TRUE(run(accounts().account(memberUid)).has_value());
    EXPECT_TRUE(run(admin->get("companies/c1/users/" + memberUid)).exists);
    ASSERT_TRUE(controller->currentUser());
    // The device is still bound and its stored session unchanged, so the member can carry on as
    // before.
    EXPECT_EQ(sessions->boundUid(), memberUid);
    EXPECT_EQ(storedSession(), before);
}
