#include "features/auth/controllers/auth_controller.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/services/company_context.h"
#include "core/services/navigation_service.h"
#include "core/services/organization_settings_persistence_service.h"
#include "core/stores/app_settings.h"
#include "core/utils/ui_yield.h"
#include "features/account_deletion/services/account_deletion_client.h"
#include "features/auth/controllers/auth_post_gate_controller.h"
#include "features/auth/controllers/session_controller.h"
#include "features/auth/models/auth_sign_in_exceptions.h"
#include "features/auth/models/tenant_resolution_exception.h"
#include "features/auth/models/user_inactive_exception.h"
#include "features/auth/repositories/global_user_repository.h"
#include "features/auth/repositories/user_repository.h"
#include "features/auth/services/auth_gate_status_reporter.h"
#include "features/auth/services/auth_service.h"
#include "features/auth/services/auth_session_hooks.h"
#include "features/auth/services/restore_credentials_service.h"
#include "features/auth/services/session_revocation_notice_store.h"
#include "features/auth/services/tenant_resolver_service.h"
#include "features/auth/utils/app_user_lookup.h"
#include "platform/clock/time_limit.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"
#include "platform/errors/timeout_error.h"

#include <QDebug>
#include <QJSEngine>

#include <vector>

namespace quorvalin {

namespace {

std::unique_ptr<AuthController> &sharedAuthController()
{
    static std::unique_ptr<AuthController> controller;
    return controller;
}

template <typename E> bool authFailureIs(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const E &) {
        return true;
    } catch (...) {
        return false;
    }
}

constexpr int kAuthNavigatorAttempts = 3;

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
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void AuthController::replaceInstanceForTests(std::unique_ptr<AuthController> controller)
{
    sharedAuthController() = std::move(controller);
}

AuthController::AuthController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies)), m_globalUsers(m_dependencies.globalUsers),
      m_resolveTenant(m_dependencies.resolveTenant)
{
}

AuthController::~AuthController() = default;

AuthService &AuthController::auth() const
{
    return m_dependencies.authService ? *m_dependencies.authService : AuthService::instance();
}

RestoreCredentialsService &AuthController::restoreCredentials() const
{
    return m_dependencies.restoreCredentials ? *m_dependencies.restoreCredentials : RestoreCredentialsService::instance();
}

GlobalUserRepository *AuthController::globalUsers()
{
    if (m_globalUsers)
        return m_globalUsers.get();
    // Null in local-only mode.
    return isCloudAvailable() ? AppRepositoryRegistry::globalUserRepository() : nullptr;
}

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

std::optional<AppUser> AuthController::currentUser() const
{
    const std::shared_ptr<const AppUser> user = m_currentUser.value();
    if (!user)
        return std::nullopt;
    return *user;
}

void AuthController::setCurrentUser(std::optional<AppUser> user)
{
    m_currentUser = user ? std::make_shared<const AppUser>(*user) : nullptr;
}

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
    auto restoring = attempt(withTimeLimit(initializeColdStartSession(generation), kColdStartTimeLimit));
    const Attempt<std::optional<bool>> restored = co_await restoring;
    const bool timedOut = restored.failure ? authFailureIs<TimeoutError>(restored.failure) : !restored.value->has_value();
    if (restored.failure && !timedOut)
        std::rethrow_exception(restored.failure);
    if (timedOut) {
        qDebug().noquote() << kColdStartTimedOutLine;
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
    if (blocked) {
        // The account stays signed in for the verify-e-mail page.
        setPendingVerification(true, account->email);
        auto clearing = clearSession();
        co_await clearing;
        co_return;
    }
    setPendingVerification(false, std::nullopt);
    auto gating = attempt(restoreSessionGate(account->uid, account->email, generation));
    const Attempt<void> gated = co_await gating;
    if (gated.failure) {
        // The gate has signed out and cleared already; the splash shows the sign-in page.
        if (authFailureIs<AuthUserInactiveException>(gated.failure) || authFailureIs<AuthFirestorePermissionDeniedException>(gated.failure)
            || authFailureIs<AuthFirestoreUnavailableException>(gated.failure))
            co_return;
        std::rethrow_exception(gated.failure);
    }
    const std::optional<AppUser> member = currentUser();
    if (!member || !isCurrent(generation))
        co_return;
    if (!account->email.isEmpty()) {
        auto syncing = restoreCredentials().ensureRestoreCredentialSynced(account->uid, member->name(), account->email);
        co_await syncing;
    }
    if (!isCurrent(generation))
        co_return;
    if (fromRestoreSignIn)
        postGate().scheduleFreshSignIn(account->uid);
    else
        postGate().scheduleColdStartRestore(account->uid);
}

QCoro::Task<bool> AuthController::shouldBlockForEmailVerification(QString uid)
{
    if (auth().isCurrentUserEmailVerified())
        co_return false;
    GlobalUserRepository *repository = globalUsers();
    if (!repository)
        co_return false;
    auto reading = repository->getByAuthUid(uid);
    const std::optional<GlobalUser> globalUser = co_await reading;
    co_return globalUser && globalUser->emailVerificationRequired();
}

QCoro::Task<void> AuthController::resolveTenant(QString uid, QString email)
{
    if (!m_resolveTenant) {
        // Made on first need: the resolver exists only with the cloud.
        auto resolver = std::make_shared<TenantResolverService>();
        m_resolveTenant = [resolver](QString accountUid, QString accountEmail) {
            return resolver->resolveForAuthenticatedUser(accountUid, accountEmail);
        };
    }
    const auto resolve = m_resolveTenant;
    auto resolving = resolve(uid, email);
    co_await resolving;
}

QCoro::Task<void> AuthController::signOutAccountAndClear(quint64 generation)
{
    // A gate that lost its generation leaves the newer session's account alone.
    if (!isCurrent(generation))
        co_return;
    auto signingOut = auth().signOut();
    co_await signingOut;
    auto clearing = clearSessionIfCurrent(generation);
    co_await clearing;
}

QCoro::Task<void> AuthController::restoreSessionGate(QString uid, QString email, quint64 generation)
{
    if (email.trimmed().isEmpty()) {
        auto clearing = clearSessionIfCurrent(generation);
        co_await clearing;
        co_return;
    }
    auto resolving = attempt(resolveTenant(uid, email));
    const Attempt<void> resolved = co_await resolving;
    if (resolved.failure) {
        const bool unresolved = authFailureIs<TenantResolutionException>(resolved.failure);
        const bool inactive = authFailureIs<UserInactiveException>(resolved.failure);
        const std::optional<QString> cloudCode = cloudErrorCodeOf(resolved.failure);
        if (!unresolved && !inactive && !cloudCode)
            std::rethrow_exception(resolved.failure);
        auto signingOut = signOutAccountAndClear(generation);
        co_await signingOut;
        if (unresolved)
            co_return;
        if (inactive)
            throw AuthUserInactiveException();
        if (*cloudCode == QLatin1String("unavailable"))
            throw AuthFirestoreUnavailableException();
        if (*cloudCode == QLatin1String("permission-denied"))
            throw AuthFirestorePermissionDeniedException();
        std::rethrow_exception(resolved.failure);
    }
    if (!isCurrent(generation))
        co_return;
    AuthGateStatusReporter::report(AuthGateStatusReporter::kLoadingUserProfile);
    auto reading = attempt(users().getUsers());
    const Attempt<std::vector<AppUser>> read = co_await reading;
    if (read.failure) {
        const std::optional<QString> cloudCode = cloudErrorCodeOf(read.failure);
        if (!cloudCode)
            std::rethrow_exception(read.failure);
        auto signingOut = signOutAccountAndClear(generation);
        co_await signingOut;
        if (*cloudCode == QLatin1String("unavailable"))
            throw AuthFirestoreUnavailableException();
        if (*cloudCode == QLatin1String("permission-denied"))
            throw AuthFirestorePermissionDeniedException();
        std::rethrow_exception(read.failure);
    }
    if (!isCurrent(generation))
        co_return;
    const QList<AppUser> members(read.value->begin(), read.value->end());
    const std::optional<AppUser> member = resolveAppUserByEmail(members, email);
    if (!member) {
        auto signingOut = signOutAccountAndClear(generation);
        co_await signingOut;
        co_return;
    }
    setCurrentUser(member);
    auto flagging = settings().setIsManager(member->isManager());
    co_await flagging;
}

QCoro::Task<void> AuthController::runHook(std::function<QCoro::Task<void>()> hook)
{
    if (!hook)
        co_return;
    auto running = hook();
    co_await running;
}

QCoro::Task<void> AuthController::resetListControllers()
{
    const AuthSessionHooks &registered = hooks();
    // Started together, then awaited; the hooks are copies, so each closure outlives its task.
    const std::vector<std::function<QCoro::Task<void>()>> resets = {
        registered.resetOffersList, registered.resetOrdersList, registered.resetAssemblyPlan,
        registered.resetUsersAdministration, registered.resetNotificationPreferencesSummary};
    std::vector<QCoro::Task<Attempt<void>>> running;
    for (const auto &reset : resets) {
        if (reset)
            running.push_back(attempt(reset()));
    }
    std::exception_ptr firstFailure;
    for (QCoro::Task<Attempt<void>> &resetting : running) {
        const Attempt<void> reset = co_await resetting;
        if (reset.failure && !firstFailure)
            firstFailure = reset.failure;
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

QCoro::Task<void> AuthController::clearSession()
{
    auto stopping = organizationSettings().stopRemoteSync();
    co_await stopping;
    postGate().reset();
    auto push = runHook(hooks().resetPushNotifications);
    co_await push;
    auto inbox = runHook(hooks().stopDesktopInbox);
    co_await inbox;
    auto connectivity = runHook(hooks().forgetConnectivityVerification);
    co_await connectivity;
    auto lists = resetListControllers();
    co_await lists;
    auto templates = runHook(hooks().stopConfiguratorTemplatesWatch);
    co_await templates;
    setCurrentUser(std::nullopt);
    auto flagging = settings().setIsManager(false);
    co_await flagging;
    auto forgetting = companyContext().clear();
    co_await forgetting;
}

QCoro::Task<void> AuthController::clearSessionIfCurrent(quint64 generation)
{
    if (!isCurrent(generation))
        co_return;
    auto clearing = clearSession();
    co_await clearing;
}

QCoro::Task<void> AuthController::navigateToLogin()
{
    QObject *navigator = nullptr;
    for (int attemptIndex = 0; attemptIndex < kAuthNavigatorAttempts && !navigator; ++attemptIndex) {
        navigator = NavigationService::instance().navigator();
        if (!navigator && attemptIndex + 1 < kAuthNavigatorAttempts) {
            auto yielding = yieldToUi();
            co_await yielding;
        }
    }
    const auto openLoginPage = hooks().openLoginPage;
    if (!navigator || !openLoginPage)
        co_return;
    auto opening = openLoginPage(navigator);
    co_await opening;
}

QCoro::Task<void> AuthController::loadDeferredOrganizationSettings()
{
    if (!currentUser())
        co_return;
    auto loading = organizationSettings().loadInto(settings());
    co_await loading;
    auto syncing = organizationSettings().startRemoteSync(settings());
    co_await syncing;
}

} // namespace quorvalin
