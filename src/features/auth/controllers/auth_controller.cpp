/*
 * Holds who is signed in and rebuilds that state at a cold start. initialize() runs
 * initializeColdStartSession() under a time limit: it restores the cloud account, or tries the
 * stored restore credential, reloads the account, stops at an unverified e-mail, passes the
 * session gate and then schedules the post-gate work. The steps share the session generation,
 * taken at the start and compared after waits, so a late step can tell that a newer transition has
 * begun. Collaborators come from Dependencies or, where a member is empty, from the process-wide
 * instances.
 */
#include "features/auth/controllers/auth_controller.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/services/company_context.h"
#include "core/services/organization_settings_persistence_service.h"
#include "core/stores/app_settings.h"
#include "features/auth/controllers/auth_post_gate_controller.h"
#include "features/auth/controllers/session_controller.h"
#include "features/auth/models/auth_sign_in_exceptions.h"
#include "features/auth/repositories/user_repository.h"
#include "features/auth/services/account_deletion_client.h"
#include "features/auth/services/auth_gate_status_reporter.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/restore_credentials_service.h"
#include "features/auth/services/session_revocation_notice_store.h"
#include "platform/clock/time_limit.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"
#include "platform/errors/timeout_error.h"

#include <QDebug>
#include <QJSEngine>

namespace quorvalin {

namespace {

// Hands out the owning pointer itself, so that instance() can fill it on first use and
// replaceInstanceForTests() can swap or empty it.
std::unique_ptr<AuthController> &sharedAuthController()
{
    static std::unique_ptr<AuthController> controller;
    return controller;
}

// The caller drops the returned task and the coroutine runs on by itself, so a failure is caught
// here, where nobody else would see it. It keeps only a reference: the session controller must
// outlive it.
QCoro::Task<void> prefetchDeviceContextDetached(SessionController &sessions)
{
    auto prefetching = attempt(sessions.prefetchDeviceContext());
    const Attempt<void> prefetched = co_await prefetching;
    // The claim collects the context again when it needs it.
    if (prefetched.failure)
        qDebug() << "Device context prefetch failed; the claim collects it again.";
}

} // namespace

AuthController &AuthController::instance()
{
    std::unique_ptr<AuthController> &controller = sharedAuthController();
    if (!controller)
        controller = std::make_unique<AuthController>(Dependencies{});
    return *controller;
}

AuthController *AuthController::create(QQmlEngine *, QJSEngine *)
{
    AuthController *controller = &instance();
    // The unique_ptr in sharedAuthController() owns the controller; without this call the QML
    // engine would delete it as well.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void AuthController::replaceInstanceForTests(std::unique_ptr<AuthController> controller)
{
    sharedAuthController() = std::move(controller);
}

// The later initialisers read m_dependencies and not the parameter, which has been moved from by
// then. This relies on m_dependencies being declared before them in the class.
AuthController::AuthController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies)), m_globalUsers(m_dependencies.globalUsers),
      m_resolveTenant(m_dependencies.resolveTenant)
{
}

AuthController::~AuthController() = default;

// Resolved at each call and not in the constructor, so making the controller does not create the
// process-wide service before it is needed.
AuthService &AuthController::auth() const
{
    return m_dependencies.authService ? *m_dependencies.authService : AuthService::instance();
}

RestoreCredentialsService &AuthController::restoreCredentials() const
{
    return m_dependencies.restoreCredentials ? *m_dependencies.restoreCredentials : RestoreCredentialsService::instance();
}

// An injected store wins even while the cloud is unavailable. The pointer is borrowed, and callers
// must expect null.
GlobalUserRepository *AuthController::globalUsers()
{
    if (m_globalUsers)
        return m_globalUsers.get();
    // Null in local-only mode.
    return isCloudAvailable() ? AppRepositoryRegistry::globalUserRepository() : nullptr;
}

// Throws StateError where the store is missing, so callers get a usable reference and need no null
// check.
UserRepository &AuthController::users() const
{
    UserRepository *repository = m_dependencies.userRepository ? m_dependencies.userRepository()
                                                               : AppRepositoryRegistry::userRepository();
    if (!repository)
        throw StateError(QStringLiteral("The member store is not available."));
    return *repository;
}

SessionController &AuthController::sessions() const
{
    return m_dependencies.sessionController ? *m_dependencies.sessionController : SessionController::instance();
}

AuthPostGateController &AuthController::postGate() const
{
    return m_dependencies.postGate ? *m_dependencies.postGate : AuthPostGateController::instance();
}

SessionRevocationNoticeStore &AuthController::notices() const
{
    return m_dependencies.notices ? *m_dependencies.notices : SessionRevocationNoticeStore::instance();
}

AppSettings &AuthController::settings() const
{
    return m_dependencies.settings ? *m_dependencies.settings : AppSettings::instance();
}

CompanyContext &AuthController::companyContext() const
{
    return m_dependencies.companyContext ? *m_dependencies.companyContext : CompanyContext::instance();
}

OrganizationSettingsPersistenceService &AuthController::organizationSettings() const
{
    return m_dependencies.organizationSettings ? *m_dependencies.organizationSettings
                                               : AppRepositoryRegistry::organizationSettings();
}

AuthSessionHooks &AuthController::hooks() const
{
    return m_dependencies.hooks ? *m_dependencies.hooks : AuthSessionHooks::instance();
}

bool AuthController::isCloudAvailable() const
{
    return m_dependencies.isCloudAvailable ? m_dependencies.isCloudAvailable() : FirebaseBootstrap::isCloudAvailable();
}

QString AuthController::currentUserId() const
{
    const std::optional<AppUser> user = currentUser();
    return user ? user->id() : QString();
}

QString AuthController::currentUserName() const
{
    const std::optional<AppUser> user = currentUser();
    return user ? user->name() : QString();
}

QString AuthController::currentUserEmail() const
{
    const std::optional<AppUser> user = currentUser();
    return user ? user->email() : QString();
}

// Returns a copy, so a caller's member stays as it was when the session changes later.
std::optional<AppUser> AuthController::currentUser() const
{
    const std::shared_ptr<const AppUser> user = m_currentUser.value();
    if (!user)
        return std::nullopt;
    return *user;
}

// Each call with a member makes a new shared object, so currentUserChanged fires even when the
// data is the same. Clearing an already empty session compares null with null and stays silent.
void AuthController::setCurrentUser(std::optional<AppUser> user)
{
    m_currentUser = user ? std::make_shared<const AppUser>(*user) : nullptr;
}

// Stores the address before the flag, because both properties share one signal and its listeners
// must read the new address. Going from pending for one address to pending for another leaves the
// flag at true, so the signal is emitted by hand; a call that changes neither emits nothing.
void AuthController::setPendingVerification(bool pending, std::optional<QString> email)
{
    const bool changed = m_pendingVerificationEmail != email;
    m_pendingVerificationEmail = std::move(email);
    if (pending != m_pendingEmailVerification.value())
        m_pendingEmailVerification = pending; // notifies
    else if (changed)
        Q_EMIT pendingEmailVerificationChanged();
}

void AuthController::markPendingEmailVerification(const QString &email)
{
    setPendingVerification(true, email.trimmed());
}

void AuthController::clearLoading()
{
    m_isLoading = false;
}

// Keeps a handler that is already set, so calling this again is harmless. The handler captures
// this, so it must not be called after the controller is gone.
void AuthController::registerRevocationHandler()
{
    SessionController &controller = sessions();
    if (!controller.hasOnRemoteRevocation())
        controller.setOnRemoteRevocation([this] { return signOutFromRemoteSessionRevocation(); });
}

QCoro::Task<void> AuthController::initialize()
{
    if (!isCloudAvailable())
        co_return;
    registerRevocationHandler();
    // Collected while the session is restored; the claim after sign-in needs it.
    prefetchDeviceContextDetached(sessions());
    // The cold start is a transition of its own, so that a result arriving after its limit
    // finds a newer generation and changes nothing.
    const quint64 generation = beginSessionTransition();
    // Reaching the limit shows in two ways: a TimeoutError out of the attempt, or an attempt that
    // succeeded with an empty optional. Both end in a cleared session; another failure is rethrown
    // to the caller.
    auto restoring = attempt(withTimeLimit(initializeColdStartSession(generation), kColdStartTimeLimit));
    const Attempt<std::optional<bool>> restored = co_await restoring;
    const bool timedOut = restored.failure ? failureIs<TimeoutError>(restored.failure) : !restored.value->has_value();
    if (restored.failure && !timedOut)
        std::rethrow_exception(restored.failure);
    if (timedOut) {
        qDebug().noquote() << kColdStartTimedOutLine;
        // The timed-out task may still be running. Raising the generation again makes its later
        // isCurrent() checks fail, so it stops there instead of bringing the session back.
        beginSessionTransition();
        auto clearing = clearSession();
        co_await clearing;
    }
}

QCoro::Task<void> AuthController::initializeColdStartSession(quint64 generation)
{
    AuthGateStatusReporter::report(AuthGateStatusReporter::kCheckingSession);
    auto restoring = auth().restoreSession();
    co_await restoring;
    if (!isCurrent(generation))
        co_return;
    bool fromRestoreSignIn = false;
    if (!auth().currentFirebaseUser()) {
        auto trying = restoreCredentials().tryRestoreSignIn();
        const bool restored = co_await trying;
        // A reported success is not enough: the steps below need an account in the auth service,
        // so its absence counts as not restored.
        if (!restored || !auth().currentFirebaseUser()) {
            auto clearing = clearSessionIfCurrent(generation);
            co_await clearing;
            co_return;
        }
        fromRestoreSignIn = true;
    }
    AuthGateStatusReporter::report(AuthGateStatusReporter::kVerifyingSession);
    auto reloading = auth().reloadCurrentUser();
    co_await reloading;
    // Read again after the reload, since the account may have changed or gone. One with an empty
    // uid is treated as no account.
    const std::optional<AuthUser> account = auth().currentFirebaseUser();
    if (!account || account->uid.isEmpty()) {
        auto clearing = clearSessionIfCurrent(generation);
        co_await clearing;
        co_return;
    }
    AuthGateStatusReporter::report(AuthGateStatusReporter::kCheckingEmailVerification);
    auto checking = shouldBlockForEmailVerification(account->uid);
    const bool blocked = co_await checking;
    if (!isCurrent(generation))
        co_return;
    // Checked only after isCurrent(), so an outdated cold start cannot set the verification flag
    // over a newer session.
    if (blocked) {
        // The account stays signed in for the verify-e-mail page.
        setPendingVerification(true, account->email);
        auto clearing = clearSession();
        co_await clearing;
        co_return;
    }
    // Drops a flag and address left from an earlier account before the gate runs.
    setPendingVerification(false, std::nullopt);
    auto gating = attempt(restoreSessionGate(account->uid, account->email, generation));
    const Attempt<void> gated = co_await gating;
    if (gated.failure) {
        // The gate has signed out and cleared already; the splash shows the sign-in page.
        if (failureIs<AuthUserInactiveException>(gated.failure) || failureIs<AuthFirestorePermissionDeniedException>(gated.failure)
            || failureIs<AuthFirestoreUnavailableException>(gated.failure))
            co_return;
        // Goes on to initialize(), where a TimeoutError from the gate is handled like the time
        // limit itself and anything else reaches the caller.
        std::rethrow_exception(gated.failure);
    }
    // The gate returns nothing; its result is the current member. Without one there is nothing to
    // sync or schedule.
    const std::optional<AppUser> member = currentUser();
    if (!member || !isCurrent(generation))
        co_return;
    if (!account->email.isEmpty()) {
        auto syncing = restoreCredentials().ensureRestoreCredentialSynced(account->uid, member->name(), account->email);
        co_await syncing;
    }
    // Checked once more because the credential sync waited; a sign-out in that time must not be
    // followed by post-gate work for the old account.
    if (!isCurrent(generation))
        co_return;
    // A sign-in through the restore credential found no session on the device, so it is scheduled
    // as a fresh sign-in and not as a restored one.
    if (fromRestoreSignIn)
        postGate().scheduleFreshSignIn(account->uid);
    else
        postGate().scheduleColdStartRestore(account->uid);
}

QCoro::Task<void> AuthController::loadDeferredOrganizationSettings()
{
    // Does nothing when signed out. Otherwise the load has finished before the remote sync starts,
    // as both work on the same settings object.
    if (!currentUser())
        co_return;
    auto loading = organizationSettings().loadInto(settings());
    co_await loading;
    auto syncing = organizationSettings().startRemoteSync(settings());
    co_await syncing;
}

} // namespace quorvalin
