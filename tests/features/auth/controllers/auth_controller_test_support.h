/*
 * Assembles a complete desktop sign-in around a real controller, so that tests can drive it
 * against an embedded cloud on a virtual clock. Account calls pass from the auth service and cloud
 * client into a wrapper that can delay reloads, and from there to the embedded backend. Member
 * reads, account deletion and company resolution go to fakes whose failures, delays and records
 * are fixture fields. Setup builds lenders before borrowers, because the parts hold plain pointers
 * to one another; teardown waits for background work and then releases the controller first.
 */
#pragma once

#include "core/app/cloud_server_side.h"
#include "core/hooks/auth_post_gate_steps.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/stores/app_settings_test_support.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/auth_post_gate_controller.h"
#include "features/auth/controllers/session_controller.h"
#include "features/auth/repositories/firestore_global_user_repository.h"
#include "features/auth/repositories/firestore_session_repository.h"
#include "features/auth/repositories/user_repository.h"
#include "features/auth/services/account_deletion_client.h"
#include "features/auth/services/auth_keychain_recovery.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/restore_credentials_backend.h"
#include "features/auth/services/restore_credentials_service.h"
#include "features/auth/services/session_revocation_notice_store.h"
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/auth/embedded_auth_backend.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/errors/attempt.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/memory_secure_storage.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <exception>
#include <memory>
#include <vector>

namespace quorvalin::test {

// The embedded sign-in, with account reloads that can be held back on the clock.
class SlowReloadAuthBackend final : public AuthBackend {
public:
    explicit SlowReloadAuthBackend(std::shared_ptr<AuthBackend> inner) : m_inner(std::move(inner)) {}

    // Read when a reload starts, so a later change does not affect a reload that is already
    // waiting. Zero skips the sleep altogether.
    std::chrono::milliseconds reloadDelay{0};
    // Reloads not answered yet: a test ends only after its held-back reload came back.
    int reloadsInFlight = 0;

    // The forwarding methods are plain functions that return the inner backend's own task, so they
    // add no wait and a failure reaches the caller unchanged.
    QCoro::Task<AuthSignIn> createAccount(QString email, QString password) override { return m_inner->createAccount(email, password); }
    QCoro::Task<AuthSignIn> signIn(QString email, QString password) override { return m_inner->signIn(email, password); }
    QCoro::Task<std::optional<AuthSessionRecord>> session(QString token) override { return m_inner->session(token); }
    QCoro::Task<void> endSession(QString token) override { return m_inner->endSession(token); }
    // The inner backend is asked after the sleep, not before it, so a change made to the account
    // during the delay is part of the answer.
    QCoro::Task<AuthUser> reload(QString token) override
    {
        ++reloadsInFlight;
        if (reloadDelay.count() > 0) {
            auto waiting = Clock::instance().sleep(reloadDelay);
            co_await waiting;
        }
        // The outcome is held as a value because the counter must drop on failure too. An
        // exception passing straight through would leave reloadsInFlight at 1, and TearDown would
        // wait until its limit.
        auto reloading = attempt(m_inner->reload(token));
        const Attempt<AuthUser> reloaded = co_await reloading;
        --reloadsInFlight;
        if (reloaded.failure)
            std::rethrow_exception(reloaded.failure);
        const AuthUser user = *reloaded.value;
        co_return user;
    }
    QCoro::Task<AuthSessionRecord> reauthenticate(QString token, QString email, QString password) override
    {
        return m_inner->reauthenticate(token, email, password);
    }
    QCoro::Task<void> updatePassword(QString token, QString newPassword) override { return m_inner->updatePassword(token, newPassword); }
    QCoro::Task<void> deleteAccount(QString token) override { return m_inner->deleteAccount(token); }
    QCoro::Task<void> sendEmailVerification(QString token) override { return m_inner->sendEmailVerification(token); }
    QCoro::Task<void> sendPasswordResetEmail(QString email) override { return m_inner->sendPasswordResetEmail(email); }
    QCoro::Task<AuthActionRecord> checkActionCode(QString code) override { return m_inner->checkActionCode(code); }
    QCoro::Task<AuthActionRecord> applyActionCode(QString code) override { return m_inner->applyActionCode(code); }
    QCoro::Task<AuthActionRecord> confirmPasswordReset(QString code, QString newPassword) override
    {
        return m_inner->confirmPasswordReset(code, newPassword);
    }

private:
    std::shared_ptr<AuthBackend> m_inner;
};

// The company's members as the sign-in reads them; a read can be made to fail.
class FakeAuthUserRepository final : public UserRepository {
public:
    std::vector<AppUser> members;
    // Stays in force until a test clears it: getUsers throws this exception on each call while it
    // is set. addUser and updateUser ignore it.
    std::exception_ptr readFailure;
    // Updates are recorded here without touching members, so a later getUsers still returns the
    // member as it was.
    std::vector<AppUser> updates;

    QCoro::Task<std::vector<AppUser>> getUsers() override
    {
        if (readFailure)
            std::rethrow_exception(readFailure);
        const std::vector<AppUser> copy = members;
        co_return copy;
    }
    // Both callbacks are dropped, so a watcher hears nothing; changed members become visible
    // through getUsers alone.
    CloudListenerRegistration watchUsers(UsersWatcher, WatchErrorHandler) override { return {}; }
    QCoro::Task<void> addUser(AppUser user) override
    {
        members.push_back(user);
        co_return;
    }
    QCoro::Task<void> updateUser(AppUser user) override
    {
        updates.push_back(user);
        co_return;
    }
};

// Re-authenticates as the deletion service does, records the deletions asked for and answers
// with a scope; the account itself stays. With `real` set it records and hands the deletion on.
class FakeAccountDeletion final : public AccountDeletionClient {
public:
    // Borrowed, and dereferenced unchecked whenever real is null. SetUp fills it in once the auth
    // service exists.
    AuthService *auth = nullptr;
    QStringList calls;
    AccountDeletionScope scope = AccountDeletionScope::Personal;
    AccountDeletionClient *real = nullptr;

    QCoro::Task<AccountDeletionScope> deleteAccount(QString email, QString password) override
    {
        if (real) {
            // Recorded before the hand-over, so a deletion that fails afterwards is still listed.
            // The path below records after the password check instead.
            calls.append(email);
            auto deleting = real->deleteAccount(email, password);
            co_return co_await deleting;
        }
        // If this check throws, the coroutine ends here: calls stays as it was and no scope is
        // returned.
        auto checking = auth->reauthenticateWithPassword(email, password);
        co_await checking;
        calls.append(email);
        const AccountDeletionScope answer = scope;
        co_return answer;
    }
};

// One desktop: its installation, sign-in client, session controller and sign-in controller, on
// a fresh embedded cloud in virtual time. Company c1 has the member u1 (a@x.com); accounts are
// real accounts of the embedded sign-in. Company resolution follows the script of the test:
// each call takes the next step (wait, then fail or resolve c1); with none left it resolves c1.
class AuthControllerFixture : public CloudDatabaseTest {
protected:
    static inline const QString kPassword = QStringLiteral("secret 123");

    struct ResolutionStep {
        // A default step neither waits nor fails, which is what resolve falls back on when the
        // script is empty. With both fields set the wait comes first: {3 s, error} fails after
        // three seconds of virtual time.
        std::chrono::milliseconds delay{0};
        std::exception_ptr failure;
    };

    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // The application's own access rules: every request of the sign-in must pass them.
        reopen(cloudServerSide());
        // The notice store is one instance for the whole process, so notices left by an earlier
        // test would otherwise show up in this one.
        SessionRevocationNoticeStore::resetForTests();
        ASSERT_TRUE(dmi.isValid());
        QFile model(dmi.filePath(QStringLiteral("product_name")));
        ASSERT_TRUE(model.open(QIODevice::WriteOnly));
        model.write("ThinkPad X1\n");
        // Closing writes out the buffered text; until then a reader could find the file empty.
        model.close();

        auto store = std::make_shared<AuthAccountStore>(filePath(), PasswordHasher::minimumLimits());
        // The field keeps the wrapper's own type, so that tests can reach reloadDelay and
        // reloadsInFlight, while CloudAuth sees a plain AuthBackend.
        authBackend = std::make_shared<SlowReloadAuthBackend>(std::make_shared<EmbeddedAuthBackend>(
            store, std::make_shared<OutboxMailTransport>(directory.filePath(QStringLiteral("outbox"))), QStringLiteral("q@example.com")));
        cloudAuth = std::make_unique<CloudAuth>(QString::fromLatin1(CloudAuth::kDefaultAppName), authBackend, secureStorage);
        // The connection gets a callback instead of a copy of the credentials, so what it asks for
        // after a sign-in or sign-out is the current state of cloudAuth.
        userDb = backend->connect([this] { return cloudAuth->credentials(); });
        installation = std::make_unique<Installation>(PreferenceMap{}, userDb);
        recovery = std::make_unique<AuthKeychainRecovery>(false);
        authService = std::make_unique<AuthService>(cloudAuth.get(), *recovery, *clock);
        deletion->auth = authService.get();
        restore = std::make_unique<RestoreCredentialsService>(false, authService.get(), RestoreCredentialsBackend::instance(),
                                                              installation->preferences.get());

        identity = std::make_unique<DeviceIdentityService>(installation->preferences.get());
        installation->preferences->setString(DeviceIdentityService::kPreferenceKey, QStringLiteral("device-a"));
        // The path is built when the repository asks for it and names c1 outright, so session
        // storage does not depend on company resolution having run.
        auto sessionStore = std::make_shared<FirestoreSessionRepository>(
            [this] { return FirestorePathResolver(userDb, QStringLiteral("c1"), QStringLiteral("modular_tank")); });
        sessions = std::make_unique<SessionController>(sessionStore, std::make_shared<DeviceContextService>(identity.get(), dmi.path()),
                                                       std::make_shared<SessionIpService>(QString()), &notices);

        AuthPostGateController::Collaborators gate;
        // The controller does not exist yet and is looked up when the gate calls. No gate work may
        // start before controller is assigned at the end of the wiring.
        gate.currentUser = [this] { return controller->currentUser(); };
        gate.steps = &postGateSteps;
        postGate = std::make_unique<AuthPostGateController>(std::move(gate));

        AuthController::Dependencies dependencies;
        dependencies.authService = authService.get();
        dependencies.restoreCredentials = restore.get();
        // The uid and e-mail are passed on but resolve ignores them, so whichever account signs in
        // ends up in c1.
        dependencies.resolveTenant = [this](QString uid, QString email) { return resolve(uid, email); };
        dependencies.globalUsers = std::make_shared<FirestoreGlobalUserRepository>(userDb);
        dependencies.userRepository = [this] { return &users; };
        dependencies.sessionController = sessions.get();
        dependencies.postGate = postGate.get();
        dependencies.notices = &notices;
        dependencies.settings = installation->settings.get();
        dependencies.companyContext = installation->company.get();
        dependencies.organizationSettings = installation->service.get();
        dependencies.hooks = &hooks;
        dependencies.accountDeletion = deletion;
        dependencies.isCloudAvailable = [this] { return cloudAvailable; };
        controller = std::make_unique<AuthController>(std::move(dependencies));

        // This seeds the fixed uid u1 without creating an account. An account made by
        // createAccount has the uid the backend returned and is tied to the member through
        // bindMemberTo.
        CloudWriteBatch seed;
        seed.set("global_users/u1", {{"companyId", "c1"}, {"email", "a@x.com"}, {"productId", "modular_tank"}, {"isActive", true}})
            .set("companies/c1", {{"companyId", "c1"}});
        run(admin->commit(seed));
        users.members = {AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("a@x.com")).copyWith({.isManager = true})};
    }

    void TearDown() override
    {
        // Nothing here moves the clock, so a test that held back a reload must advance past the
        // delay itself. An expired wait is reported as a failure, but the releases below still
        // run.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !postGate->isRunning() && authBackend->reloadsInFlight == 0; }, 5000));
        // The controller borrows the gate, the session controller and both auth services, so it
        // has to go before them; restore likewise goes before the auth service it points to.
        controller.reset();
        postGate.reset();
        sessions.reset();
        restore.reset();
        authService.reset();
        cloudAuth.reset();
        userDb.reset();
        installation.reset();
        SessionRevocationNoticeStore::resetForTests();
        CloudDatabaseTest::TearDown();
    }

    // An account of the embedded sign-in with uid u1's e-mail; signed out again unless asked.
    QString createAccount(const QString &email = QStringLiteral("a@x.com"), bool stayJoined = false)
    {
        // Creating an account also signs it in, hence the sign-out for tests that start signed
        // out. The returned uid is the one to hand to bindMemberTo.
        const AuthUser created = run(cloudAuth->createUserWithEmailAndPassword(email, kPassword));
        if (!stayJoined)
            run(cloudAuth->signOut());
        return created.uid;
    }
    // Makes the account the member u1 stands for: the global user and the member take its uid.
    void bindMemberTo(const QString &uid, bool emailVerificationRequired = false)
    {
        // The uid goes into two cloud documents and the fake repository, which must agree on it.
        // The member list is replaced, while the global user seeded for u1 stays in the cloud.
        CloudWriteBatch seed;
        CloudMap globalUser{{"companyId", "c1"}, {"email", "a@x.com"}, {"productId", "modular_tank"}, {"isActive", true}};
        if (emailVerificationRequired)
            globalUser.insert(QStringLiteral("emailVerificationRequired"), CloudValue(true));
        const AppUser member = AppUser(uid, QStringLiteral("Ayşe"), QStringLiteral("a@x.com")).copyWith({.isManager = true});
        seed.set("global_users/" + uid, globalUser).set("companies/c1/users/" + uid, member.toJson());
        run(admin->commit(seed));
        users.members = {member};
    }

    QCoro::Task<void> resolve(QString, QString)
    {
        // Counted on entry, so resolutions that fail or are still waiting are included.
        ++resolutions;
        ResolutionStep step;
        if (!resolutionScript.empty()) {
            // The step leaves the script before the first suspension, so overlapping calls get
            // different steps. With {2 s} and {error} scripted, the first call resolves c1 after
            // two seconds, the second fails at once and a third resolves c1 at once.
            step = resolutionScript.front();
            resolutionScript.pop_front();
        }
        if (step.delay.count() > 0) {
            auto waiting = clock->sleep(step.delay);
            co_await waiting;
        }
        if (step.failure)
            std::rethrow_exception(step.failure);
        auto resolving = installation->company->resolve(QStringLiteral("c1"), QString());
        co_await resolving;
    }

    // Starts the task without waiting for it; `done` turns true when it ends, `failure` holds how.
    struct Started {
        // Check this before failure: a null failure means success only once done is true.
        bool done = false;
        std::exception_ptr failure;
    };
    // Both parameters are taken by value so that they live in the coroutine frame, which outlasts
    // the call to start.
    static QCoro::Task<void> runInto(std::shared_ptr<Started> state, QCoro::Task<void> task)
    {
        try {
            co_await task;
        } catch (...) {
            state->failure = std::current_exception();
        }
        state->done = true;
    }
    std::shared_ptr<Started> start(QCoro::Task<void> task)
    {
        auto state = std::make_shared<Started>();
        // QCoro runs a coroutine as soon as it is called and lets it go on after its Task object
        // is dropped, so discarding the result does not cancel the work. A task that never
        // suspends is already done when start returns.
        runInto(state, std::move(task));
        return state;
    }

    QTemporaryDir dmi;
    std::shared_ptr<MemorySecureStorage> secureStorage = std::make_shared<MemorySecureStorage>();
    std::shared_ptr<SlowReloadAuthBackend> authBackend;
    std::unique_ptr<CloudAuth> cloudAuth;
    std::shared_ptr<CloudDatabase> userDb;
    std::unique_ptr<Installation> installation;
    std::unique_ptr<AuthKeychainRecovery> recovery;
    std::unique_ptr<AuthService> authService;
    std::unique_ptr<RestoreCredentialsService> restore;
    std::unique_ptr<DeviceIdentityService> identity;
    SessionRevocationNoticeStore &notices = SessionRevocationNoticeStore::instance();
    std::unique_ptr<SessionController> sessions;
    // No step is set here. A test assigns the ones it wants to observe, and the gate reads them
    // through the pointer it was given.
    AuthPostGateSteps postGateSteps;
    std::unique_ptr<AuthPostGateController> postGate;
    AuthSessionHooks hooks;
    FakeAuthUserRepository users;
    std::shared_ptr<FakeAccountDeletion> deletion = std::make_shared<FakeAccountDeletion>();
    std::deque<ResolutionStep> resolutionScript;
    int resolutions = 0;
    bool cloudAvailable = true;
    std::unique_ptr<AuthController> controller;
};

} // namespace quorvalin::test
