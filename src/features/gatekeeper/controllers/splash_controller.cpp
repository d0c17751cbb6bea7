/*
 * Drives the splash boot as a chain of coroutines and ends in either a blocked-connectivity result
 * or a destination page. resolveBootResult checks connectivity first, then starts the sign-in
 * initialisation, binds rates and session while it runs, waits for it, and picks the page last.
 * The steps write m_statusKey, which QML observes, and during the sign-in wait an installed
 * listener writes it too. Services are reached through the Collaborators functions. The coroutines
 * and their lambdas use `this`, so the controller must outlive a running boot.
 */
#include "features/gatekeeper/controllers/splash_controller.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/services/connectivity_service.h"
#include "core/utils/app_error_report.h"
#include "core/utils/call_stack_trace.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/auth_post_gate_controller.h"
#include "features/auth/controllers/session_controller.h"
#include "features/auth/services/auth_gate_status_reporter.h"
#include "features/exchange_rates/controllers/exchange_rate_controller.h"
#include "features/gatekeeper/constants/splash_constants.h"
#include "features/network/controllers/network_controller.h"
#include "platform/clock/clock.h"
#include "platform/clock/time_limit.h"
#include "platform/errors/attempt.h"

#include <QDebug>
#include <QQmlEngine>

#include <exception>
#include <memory>
#include <utility>

namespace quorvalin {

namespace {

void splashControllerLogFailure(const QString &prefix, const std::exception_ptr &failure)
{
    qDebug().noquote() << prefix + AppErrorReport::fromException(failure).text();
    qDebug().noquote() << callStackTrace();
}

// Removes the sign-in progress listener when the wait ends, however it ends.
class SplashStatusListenerRemoval {
public:
    explicit SplashStatusListenerRemoval(const SplashController::Collaborators &collaborators) : m_collaborators(collaborators) {}
    ~SplashStatusListenerRemoval()
    {
        // Passing an empty listener drops the lambda that captured the controller.
        if (m_collaborators.setStatusListener)
            m_collaborators.setStatusListener({});
    }
    SplashStatusListenerRemoval(const SplashStatusListenerRemoval &) = delete;
    SplashStatusListenerRemoval &operator=(const SplashStatusListenerRemoval &) = delete;

private:
    // A reference, not a copy, so the guard must not outlive the controller that owns the
    // collaborators.
    const SplashController::Collaborators &m_collaborators;
};

} // namespace

SplashController &SplashController::instance()
{
    // Created on first use and never deleted, so references to it stay valid until the process
    // ends.
    static SplashController *controller = new SplashController(applicationCollaborators());
    return *controller;
}

SplashController *SplashController::create(QQmlEngine *, QJSEngine *)
{
    SplashController *controller = &instance();
    // Without this the QML engine could take ownership and delete the object that instance() keeps
    // handing out.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

SplashController::SplashController(Collaborators collaborators, QObject *parent)
    : QObject(parent), m_collaborators(std::move(collaborators))
{
}

SplashController::Collaborators SplashController::applicationCollaborators()
{
    // Each lambda looks its service up when it is called, so building this set does not create the
    // service singletons.
    Collaborators collaborators;
    collaborators.checkForStartup = [] { return ConnectivityService::checkForStartup(); };
    collaborators.cacheVerifiedAccess = [] { FirebaseConnectivityGuard::cacheVerifiedAccess(); };
    collaborators.setSplashVisible = [](bool visible) { NetworkController::instance().setSplashVisible(visible); };
    collaborators.waitForDeviceNetworkReady = [] { return ConnectivityService::waitForDeviceNetworkReady(); };
    // bind() is an ordinary call; the coroutine around it gives it the awaitable type that the
    // collaborator requires.
    collaborators.bindExchangeRates = []() -> QCoro::Task<void> {
        ExchangeRateController::instance().bind();
        co_return;
    };
    collaborators.bindSession = [] { SessionController::instance().bind(); };
    collaborators.authInitialize = [] { return AuthController::instance().initialize(); };
    collaborators.isSignedIn = [] { return AuthController::instance().isSignedIn(); };
    collaborators.pendingVerificationEmail = []() -> std::optional<QString> {
        const AuthController &auth = AuthController::instance();
        // No value means that no verification is pending. A pending one with an empty address
        // still yields a value, and chooseDestination tests only for the value.
        if (!auth.pendingEmailVerification())
            return std::nullopt;
        return auth.pendingVerificationEmail();
    };
    collaborators.isCloudAvailable = [] { return FirebaseBootstrap::isCloudAvailable(); };
    collaborators.scheduleGuestBoot = [](bool refreshExchangeRates) {
        AuthPostGateController::instance().scheduleGuestBoot(refreshExchangeRates);
    };
    collaborators.setStatusListener = [](StatusListener listener) { AuthGateStatusReporter::setListener(std::move(listener)); };
    return collaborators;
}

QCoro::Task<void> SplashController::runStep(QString key, Action action)
{
    m_statusKey = key;
    // Started before the action, so that both run at once.
    auto minimum = Clock::instance().sleep(SplashConstants::kStepMinimum);
    // A step without an action only shows its key for the minimum time.
    if (!action) {
        co_await minimum;
        co_return;
    }
    // The failure is held as a value so that the minimum is still served: an action that fails
    // after 30 ms is reported at 120 ms, one that ends after 500 ms ends the step at 500 ms.
    auto running = attempt(action());
    const Attempt<void> ran = co_await running;
    co_await minimum;
    if (ran.failure)
        std::rethrow_exception(ran.failure);
}

// Reports through `blocking`: left empty, the boot may go on; filled, it holds the result that
// stops it. runStep takes actions without a return value, hence the shared holder.
QCoro::Task<void> SplashController::checkConnectivity(std::shared_ptr<std::optional<ConnectivityCheckResult>> blocking)
{
    auto checking = withTimeLimit(m_collaborators.checkForStartup(), SplashConstants::kConnectivityLimit);
    auto attempting = attempt(std::move(checking));
    const Attempt<std::optional<ConnectivityCheckResult>> checked = co_await attempting;
    // Stands unless the check gives an answer, so an exception and a timeout both end as
    // probeFailed.
    ConnectivityCheckResult result = ConnectivityCheckResult::probeFailed();
    // Three outcomes are told apart: a failure, an empty inner optional when the time limit ran
    // out, and a real result. That is why the value is dereferenced twice at the end.
    if (checked.failure)
        splashControllerLogFailure(kCheckFailedPrefix, checked.failure);
    else if (!*checked.value)
        qDebug().noquote() << kTimedOutLine;
    else
        result = **checked.value;
    if (result.isOnline())
        m_collaborators.cacheVerifiedAccess();
    else
        *blocking = result;
}

// The session is bound only after the rates; if binding the rates fails, the session stays unbound
// and runStep passes the failure on.
QCoro::Task<void> SplashController::bindRatesAndSession()
{
    auto binding = m_collaborators.bindExchangeRates();
    co_await binding;
    m_collaborators.bindSession();
}

QCoro::Task<SplashBootResult> SplashController::resolveBootResult()
{
    auto blocking = std::make_shared<std::optional<ConnectivityCheckResult>>();
    const Action connectivity = [this, blocking] { return checkConnectivity(blocking); };
    auto checking = runStep(kCheckingConnectivity, connectivity);
    co_await checking;
    // Returns before authInitialize is called, so a blocked boot leaves no sign-in initialisation
    // running and can be repeated from the start.
    if (*blocking) {
        const SplashBootConnectivityBlocked blocked{**blocking};
        co_return blocked;
    }

    // Runs alongside the next two steps; awaited in the database step.
    QCoro::Task<void> initializing = m_collaborators.authInitialize();
    const Action rates = [this] { return bindRatesAndSession(); };
    // Caught rather than awaited directly, because the sign-in task is already under way and needs
    // handling before a failure may leave this coroutine.
    auto preparing = attempt(runStep(kPreparingRates, rates));
    const Attempt<void> prepared = co_await preparing;
    if (prepared.failure) {
        // Nothing on this path will await the sign-in task any more, so it is handed over before
        // the rates failure ends the boot.
        DetachedTask::start(std::move(initializing));
        std::rethrow_exception(prepared.failure);
    }
    auto connecting = runAuthInitializationSteps(std::move(initializing));
    co_await connecting;
    // Comes after the sign-in wait because the choice depends on isSignedIn and on a pending
    // verification.
    const SplashBootDestination destination = chooseDestination();
    co_return destination;
}

// Takes ownership of the running task and does not pass its failure on: that is logged, and
// chooseDestination then goes by the sign-in state as it stands.
QCoro::Task<void> SplashController::runAuthInitializationSteps(QCoro::Task<void> pendingInitialization)
{
    auto showing = runStep(kConnectingDatabase);
    co_await showing;
    // Installed only after the step has ended, so a progress key cannot replace the database text
    // before its minimum time is up.
    m_collaborators.setStatusListener([this](const QString &key) { m_statusKey = key; });
    // Declared before the wait, so its destructor removes the listener on an exception as well as
    // on the normal way out.
    const SplashStatusListenerRemoval removal(m_collaborators);
    auto waiting = attempt(std::move(pendingInitialization));
    const Attempt<void> initialized = co_await waiting;
    if (initialized.failure) {
        try {
            splashControllerLogFailure(kAuthFailedPrefix, initialized.failure);
        } catch (...) {
            // A failed log line must not stop the boot; the listener goes either way.
        }
    }
}

// Also schedules the guest boot, so it should run once per boot. Without the cloud: guest boot
// with a rates refresh, then AppShell, whatever the sign-in state. With the cloud: a pending
// verification leads to VerifyEmail, otherwise a signed-out user goes to Login and a signed-in one
// to AppShell.
SplashBootDestination SplashController::chooseDestination() const
{
    const bool cloudAvailable = m_collaborators.isCloudAvailable();
    const bool signedIn = m_collaborators.isSignedIn();
    if (!cloudAvailable)
        m_collaborators.scheduleGuestBoot(true);
    else if (!signedIn)
        m_collaborators.scheduleGuestBoot(false);
    if (cloudAvailable) {
        // Tested before the sign-in state, so a pending verification wins for signed-in and
        // signed-out users alike.
        if (const std::optional<QString> email = m_collaborators.pendingVerificationEmail())
            return {SplashDestinationPage::VerifyEmail, *email};
        if (!signedIn)
            return {SplashDestinationPage::Login, {}};
    }
    return {SplashDestinationPage::AppShell, {}};
}

} // namespace quorvalin
