/*
 * Queues and runs the follow-up work of a session as a chain of coroutines on one process-wide
 * controller. The schedule methods only fill a single waiting slot; startScheduled moves that job
 * into runScheduled, which runs it and then starts whatever was queued meanwhile. A job carries
 * the generation number it started with, and the step runners compare it with the current one, so
 * reset() ends a job simply by raising the number. Member jobs go through session binding,
 * settings and the version gate before connectivity, while guest jobs go straight to connectivity.
 * Exceptions from a job end in reportFailure and do not reach the code that started it.
 */
#include "features/auth/controllers/auth_post_gate_controller.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/hooks/auth_post_gate_steps.h"
#include "core/utils/detached_task.h"
#include "core/utils/ui_yield.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/session_controller.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

#include <memory>

namespace quorvalin {

namespace {

// Holds the owner in a function-local static, so the slot is created on first use and both
// instance() and the test reset reach the same one.
std::unique_ptr<AuthPostGateController> &sharedPostGateController()
{
    static std::unique_ptr<AuthPostGateController> controller;
    return controller;
}

// Fills the gaps one by one, so a caller can replace a single collaborator and keep the rest. The
// default closures look up their singletons at call time, not when the controller is built. The
// steps pointer is left alone; the constructor deals with it.
AuthPostGateController::Collaborators withPostGateDefaults(AuthPostGateController::Collaborators given)
{
    if (!given.currentUser)
        given.currentUser = [] { return AuthController::instance().currentUser(); };
    if (!given.validateSession)
        given.validateSession = [](QString uid) { return SessionController::instance().validateAndBind(uid); };
    if (!given.claimSession)
        given.claimSession = [](QString uid) { return SessionController::instance().claimAndBind(uid); };
    if (!given.signOutFromRemoteSessionRevocation)
        given.signOutFromRemoteSessionRevocation = [] { return AuthController::instance().signOutFromRemoteSessionRevocation(); };
    if (!given.loadDeferredOrganizationSettings)
        given.loadDeferredOrganizationSettings = [] { return AuthController::instance().loadDeferredOrganizationSettings(); };
    if (!given.isCloudAvailable)
        given.isCloudAvailable = [] { return FirebaseBootstrap::isCloudAvailable(); };
    if (!given.isRootUser)
        given.isRootUser = [](const AppUser &user) { return UserEditPolicy::isRootUser(user); };
    return given;
}

} // namespace

// Builds the controller on first call, and again on the first call after a test reset. A reference
// obtained before such a reset must not be used afterwards.
AuthPostGateController &AuthPostGateController::instance()
{
    std::unique_ptr<AuthPostGateController> &controller = sharedPostGateController();
    if (!controller)
        controller = std::make_unique<AuthPostGateController>();
    return *controller;
}

void AuthPostGateController::resetInstanceForTests()
{
    sharedPostGateController().reset();
}

AuthPostGateController::AuthPostGateController() : AuthPostGateController(Collaborators{}) {}

// The steps reference reads m_collaborators, so that member has to be initialised first. The
// declaration order in the class guarantees this; swapping the two fields would read an
// unconstructed object.
AuthPostGateController::AuthPostGateController(Collaborators collaborators)
    : m_collaborators(withPostGateDefaults(std::move(collaborators))),
      m_steps(m_collaborators.steps ? *m_collaborators.steps : AuthPostGateSteps::instance())
{
}

void AuthPostGateController::scheduleGuestBoot(bool refreshExchangeRates)
{
    schedule(AuthPostGateWork::guest(refreshExchangeRates));
}

void AuthPostGateController::scheduleColdStartRestore(const QString &uid)
{
    schedule(AuthPostGateWork::coldStartRestore(uid));
}

void AuthPostGateController::scheduleFreshSignIn(const QString &uid)
{
    schedule(AuthPostGateWork::freshSignIn(uid));
}

// Overwrites a job that has not started yet. Forgetting the completed uid lets the same member's
// work run again when it is scheduled after an earlier run has ended.
void AuthPostGateController::schedule(AuthPostGateWork work)
{
    m_pendingWork = std::move(work);
    m_completedUid.reset();
}

// The running flag stays up on purpose of the order kept here: the old job still has to unwind,
// and a job scheduled after the reset waits until runScheduled sees it end.
void AuthPostGateController::reset()
{
    ++m_generation;
    m_pendingWork.reset();
    m_completedUid.reset();
}

void AuthPostGateController::startScheduled()
{
    // Dropping the task lets it run to its end on its own; it reports its own failures.
    runScheduled();
}

QCoro::Task<void> AuthPostGateController::runScheduled()
{
    // With a job already running, the waiting one stays in its slot; the tail of the running call
    // picks it up.
    if (!m_pendingWork || m_isRunning)
        co_return;
    // A job for the member whose work has just completed (scheduled while that work ran).
    if (!m_pendingWork->isGuest() && m_pendingWork->uid() == m_completedUid) {
        // For example, A is scheduled while A's job runs: schedule() clears the completed uid, the
        // job sets it to A at its end, and the waiting duplicate is dropped here. Had that job
        // thrown, the uid would be unset and the duplicate would run.
        m_pendingWork.reset();
        co_return;
    }
    const AuthPostGateWork work = *m_pendingWork;
    // The slot is emptied before the run, so anything found in it afterwards was scheduled during
    // the run.
    m_pendingWork.reset();
    m_isRunning = true;
    // The generation is read at the start of the job, not when it was scheduled, so a job queued
    // after a reset is current. attempt keeps a failure from skipping the line that lowers
    // m_isRunning.
    auto running = attempt(runJob(work, m_generation));
    const Attempt<void> ran = co_await running;
    m_isRunning = false;
    if (ran.failure)
        reportFailure(ran.failure);
    if (m_pendingWork)
        startScheduled();
}

// Gives the UI a turn first, then picks the guest or member path. The uid is read only after the
// guest case has returned.
QCoro::Task<void> AuthPostGateController::runJob(AuthPostGateWork work, quint64 generation)
{
    auto yielding = yieldToUi();
    co_await yielding;
    if (generation != m_generation)
        co_return;
    if (work.isGuest()) {
        auto connecting = runConnectivityWork(generation, work);
        co_await connecting;
        co_return;
    }
    const QString uid = *work.uid();
    auto working = runAuthenticatedWork(uid, generation, work);
    co_await working;
    // An early return inside the member work also counts as completion, while an exception or a
    // changed generation does not.
    if (generation == m_generation)
        m_completedUid = uid;
}

bool AuthPostGateController::hasMember() const
{
    return m_collaborators.currentUser().has_value();
}

// Runs the member's steps in a fixed order. State can change at any suspension, so the generation
// and the member are checked again between groups of steps, and the current user is read afresh
// instead of being passed along.
QCoro::Task<void> AuthPostGateController::runAuthenticatedWork(QString uid, quint64 generation, AuthPostGateWork work)
{
    if (!hasMember())
        co_return;
    if (work.sessionMode() != AuthSessionBootstrapMode::None) {
        const AuthSessionBootstrapMode mode = work.sessionMode();
        // The closure copies its arguments because it runs only after a yield to the UI.
        const Question bootstrapping = [this, uid, generation, mode] { return bootstrapSession(uid, generation, mode); };
        auto bootstrap = runDeferredQuestion(generation, bootstrapping);
        const std::optional<bool> bound = co_await bootstrap;
        // No answer means the generation changed before the question ran, which is different from
        // a refused session and must not lead to a sign-out.
        if (!bound)
            co_return;
        if (!*bound) {
            // Another device holds the session, or an administrator ended it.
            auto signingOut = runDeferredStep(generation, m_collaborators.signOutFromRemoteSessionRevocation);
            co_await signingOut;
            co_return;
        }
        // Binding suspended this job, so the member may have gone even though the answer was yes.
        if (generation != m_generation || !hasMember())
            co_return;
    }
    if (m_collaborators.isCloudAvailable()) {
        auto inbox = runDeferredStep(generation, m_steps.startDesktopInbox);
        co_await inbox;
    }
    if (work.loadOrganizationSettings()) {
        auto loading = runDeferredStep(generation, m_collaborators.loadDeferredOrganizationSettings);
        co_await loading;
    }
    if (generation != m_generation || !hasMember())
        co_return;
    if (work.syncMinRequiredVersion() && m_steps.syncMinRequiredVersion) {
        const auto sync = m_steps.syncMinRequiredVersion;
        const std::optional<AppUser> member = m_collaborators.currentUser();
        // The root answer is worked out now and captured by value; the step itself starts after
        // another yield.
        const bool isRoot = member && m_collaborators.isRootUser(*member);
        const Action syncing = [sync, isRoot] { return sync(isRoot); };
        auto versions = runDeferredStep(generation, syncing);
        co_await versions;
    }
    if (generation != m_generation || !hasMember())
        co_return;
    if (work.checkVersionGate()) {
        // Stays empty when no version check is registered or when the check did not run. Both
        // count as not blocked; in the second case the later steps skip themselves because the
        // generation differs.
        std::optional<bool> blocked;
        if (m_steps.shouldBlockUser) {
            const auto shouldBlock = m_steps.shouldBlockUser;
            const std::optional<AppUser> member = m_collaborators.currentUser();
            const Question asking = [shouldBlock, member] { return shouldBlock(member); };
            auto gate = runDeferredQuestion(generation, asking);
            blocked = co_await gate;
        }
        if (blocked.value_or(false)) {
            // Nothing else of this job runs until the member has updated.
            auto required = runDeferredStep(generation, m_steps.showUpdateRequiredDialog);
            co_await required;
            co_return;
        }
        auto offering = runDeferredStep(generation, m_steps.maybeShowOptionalUpdateDialog);
        co_await offering;
    }
    auto connecting = runConnectivityWork(generation, work);
    co_await connecting;
    // After the version gate and every other step, so that a page the held click opens never
    // stands between the member and a required update; started apart, so the job ends now.
    if (m_collaborators.isCloudAvailable() && generation == m_generation && hasMember() && m_steps.replayHeldNotificationClick)
        DetachedTask::start(m_steps.replayHeldNotificationClick());
}

// Shared by guest and member jobs. The rates are optional, the connectivity check is requested
// either way, and runDeferredStep checks the generation separately for both.
QCoro::Task<void> AuthPostGateController::runConnectivityWork(quint64 generation, AuthPostGateWork work)
{
    if (work.refreshExchangeRates()) {
        auto rates = runDeferredStep(generation, m_steps.refreshExchangeRates);
        co_await rates;
    }
    auto checking = runDeferredStep(generation, m_steps.checkConnectivity);
    co_await checking;
}

QCoro::Task<bool> AuthPostGateController::runDeferredStep(quint64 generation, Action action)
{
    if (!action)
        co_return false;
    // Wraps an action without a result as a question answering true, so the yield and generation
    // logic exists once. The closure is a coroutine that uses its capture, so it must stay alive
    // until its task ends; the copy held by runDeferredQuestion ensures that.
    const Question asking = [action]() -> QCoro::Task<bool> {
        auto acting = action();
        co_await acting;
        co_return true;
    };
    auto deferred = runDeferredQuestion(generation, asking);
    const std::optional<bool> ran = co_await deferred;
    co_return ran.has_value();
}

QCoro::Task<std::optional<bool>> AuthPostGateController::runDeferredQuestion(quint64 generation, Question question)
{
    if (!question || generation != m_generation)
        co_return std::nullopt;
    auto before = yieldToUi();
    co_await before;
    // The yield may have let a reset through, so the check before it is not enough.
    if (generation != m_generation)
        co_return std::nullopt;
    auto asking = question();
    const bool answer = co_await asking;
    auto after = yieldToUi();
    co_await after;
    // The answer is returned even if the generation changed while the question ran; callers that
    // depend on the session check again.
    co_return answer;
}

QCoro::Task<bool> AuthPostGateController::bootstrapSession(QString uid, quint64 generation, AuthSessionBootstrapMode mode)
{
    // A false from here sends the caller to its sign-out step, but that step compares the same
    // outdated generation and does not run.
    if (generation != m_generation)
        co_return false;
    switch (mode) {
    case AuthSessionBootstrapMode::Validate: {
        auto validating = m_collaborators.validateSession(uid);
        const bool owned = co_await validating;
        co_return owned;
    }
    case AuthSessionBootstrapMode::Claim: {
        // Claiming takes the session for this device instead of asking who owns it, so finishing
        // without an exception counts as bound.
        auto claiming = m_collaborators.claimSession(uid);
        co_await claiming;
        co_return true;
    }
    case AuthSessionBootstrapMode::None:
        break;
    }
    co_return true;
}

// A registered handler takes the failure over completely; the debug log is used only without one.
void AuthPostGateController::reportFailure(const std::exception_ptr &failure) const
{
    if (m_steps.handleUnhandledError) {
        m_steps.handleUnhandledError(failure);
        return;
    }
    qDebug().noquote() << "Post-sign-in work failed:" << failureText(failure);
}

} // namespace quorvalin
