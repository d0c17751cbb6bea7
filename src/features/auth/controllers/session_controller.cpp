/*
 * Keeps a member's session on one device at a time, using a session record in the cloud store.
 * claimAndBind() and validateAndBind() write or check that record and then listen to it; listener
 * changes and returns to the foreground compare its device with this one. A mismatch or a denied
 * permission leads to remoteKick(), which stops the listener, stores a notice and runs the
 * sign-out callback. release() gives the record up when a sign-out starts on this side. Three
 * flags, joined in isSuspended(), keep these paths from reacting to each other while one of them
 * is awaiting.
 */
#include "features/auth/controllers/session_controller.h"

#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/utils/detached_task.h"
#include "features/auth/services/device_identity_service.h"
#include "features/auth/utils/session_rules.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/attempt.h"

#include <QDebug>
#include <QGuiApplication>
#include <QUuid>

namespace quorvalin {

namespace {

// A failure without a cloud error code compares unequal, so it counts as "not denied".
bool isPermissionDenied(const std::exception_ptr &failure)
{
    return cloudErrorCodeOf(failure) == QStringLiteral("permission-denied");
}

// Rethrows to find out the type, so the pointer must not be null; handleForeground() tests for
// that first.
bool isConnectivityBlocked(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FirebaseConnectivityBlockedException &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Used where the store denies access, so that no session record can be read to tell the reason.
const SessionRevocationNotice kAdminRevokedNotice{SessionRevocationReason::AdminRevoked, std::nullopt, std::nullopt};

QString newSessionId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Failures of the session's own listener work are expected (a revoked session, no network):
// a debug line, not the error dialog.
void logSessionWorkFailure(std::exception_ptr failure)
{
    qDebug() << "Session work started by a listener failed:" << cloudErrorCodeOf(failure).value_or(QStringLiteral("other"));
}

// The process-wide controller and the device identity its context service reads.
struct SharedSessionController {
    // Declared before the controller so that it is destroyed after it: the context service is
    // built on a raw pointer to it.
    std::unique_ptr<DeviceIdentityService> identity;
    std::unique_ptr<SessionController> controller;
};

SharedSessionController &sharedSessionController()
{
    static SharedSessionController shared;
    return shared;
}

} // namespace

SessionController &SessionController::instance()
{
    SharedSessionController &shared = sharedSessionController();
    if (!shared.controller) {
        // Without the cloud the store is null, and so is the shared pointer made from it. That is
        // what the `!m_repository` checks read as local-only mode.
        SessionRepository *store = FirebaseBootstrap::isCloudAvailable() ? AppRepositoryRegistry::sessionRepository() : nullptr;
        // The registry owns the store for the life of the process: the pointer is shared without ownership.
        std::shared_ptr<SessionRepository> repository(std::shared_ptr<void>(), store);
        // The identity survives resetInstanceForTests(), so a new controller may find one already
        // made.
        if (!shared.identity)
            shared.identity = std::make_unique<DeviceIdentityService>();
        shared.controller = std::make_unique<SessionController>(repository, std::make_shared<DeviceContextService>(shared.identity.get()),
                                                                std::make_shared<SessionIpService>(),
                                                                &SessionRevocationNoticeStore::instance());
    }
    return *shared.controller;
}

void SessionController::resetInstanceForTests()
{
    sharedSessionController().controller.reset();
}

// The notice store is held by reference and must outlive the controller; a null argument selects
// the process-wide one.
SessionController::SessionController(std::shared_ptr<SessionRepository> repository,
                                     std::shared_ptr<DeviceContextService> deviceContext,
                                     std::shared_ptr<SessionIpService> ipService, SessionRevocationNoticeStore *notices)
    : m_repository(std::move(repository)), m_deviceContextService(std::move(deviceContext)), m_ipService(std::move(ipService)),
      m_notices(notices ? *notices : SessionRevocationNoticeStore::instance())
{
}

SessionController::~SessionController()
{
    *m_alive = false;
}

// True while this device is itself ending the session. The listener and handleForeground() then
// stand back, since a change seen now is probably the result of that work.
bool SessionController::isSuspended() const
{
    return m_releasing || m_remoteRevocationInProgress || m_voluntarySignOutInProgress;
}

// Nobody awaits the task, so its failure ends in the debug log and reaches no caller.
void SessionController::startDetached(QCoro::Task<void> task)
{
    DetachedTask::start(std::move(task), logSessionWorkFailure);
}

// Collects once and then answers from the cache. A failed collection caches nothing, so the next
// call tries again.
QCoro::Task<SessionDeviceContext> SessionController::deviceContext()
{
    if (!m_deviceContext) {
        auto collecting = m_deviceContextService->collect();
        const SessionDeviceContext collected = co_await collecting;
        // The first caller's context stays, should two collections overlap.
        if (!m_deviceContext)
            m_deviceContext = collected;
    }
    const SessionDeviceContext context = *m_deviceContext;
    co_return context;
}

void SessionController::bind()
{
    // m_lifecycle also marks the controller as bound. A second connection would run two heartbeats
    // for each return to the foreground.
    if (!m_repository || m_lifecycle)
        return;
    m_lifecycle = std::make_unique<QObject>();
    // In a process without a GUI application the cast gives null: no foreground checks, but the
    // prefetch below still runs.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QObject::connect(application, &QGuiApplication::applicationStateChanged, m_lifecycle.get(),
                         [this](Qt::ApplicationState state) { didChangeAppLifecycleState(state); });
    }
    startDetached(prefetchDeviceContext());
}

void SessionController::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive && m_uid)
        startDetached(handleForeground());
}

// The result is dropped on purpose; the call fills the cache so that a later claim need not wait
// for the collection.
QCoro::Task<void> SessionController::prefetchDeviceContext()
{
    if (!m_repository)
        co_return;
    auto collecting = deviceContext();
    co_await collecting;
}

// The outer optional of the IP says whether it was looked up, the inner one whether an address was
// found. claim() passes its lookup result, so even an empty one is not fetched again, while a
// plain std::nullopt makes this method look it up.
QCoro::Task<void> SessionController::appendEvent(SessionEventType type, QString uid, std::optional<SessionDeviceContext> context,
                                                 std::optional<std::optional<QString>> ip)
{
    if (!context) {
        auto collecting = deviceContext();
        context = co_await collecting;
    }
    if (!ip) {
        auto looking = m_ipService->fetchPublicIp();
        ip = co_await looking;
    }
    auto appending = attempt(m_repository->appendSessionEvent(*context, *ip, type, uid));
    const Attempt<void> appended = co_await appending;
    // The audit log is not worth a failed step once access is gone.
    if (appended.failure && !isPermissionDenied(appended.failure))
        std::rethrow_exception(appended.failure);
}

// State follows the store: the session id is set once the claim is written, and m_uid only after
// the Login event. If either fails with an exception, this call binds no member.
QCoro::Task<void> SessionController::claim(QString uid)
{
    auto collecting = deviceContext();
    const SessionDeviceContext context = co_await collecting;
    auto looking = m_ipService->fetchPublicIp();
    const std::optional<QString> ip = co_await looking;
    const QString sessionId = newSessionId();
    auto claiming = m_repository->claimActiveSession(context, ip, sessionId, uid);
    co_await claiming;
    m_sessionId = sessionId;
    auto logging = appendEvent(SessionEventType::Login, uid, context, ip);
    co_await logging;
    m_uid = uid;
}

QCoro::Task<void> SessionController::claimAndBind(QString uid)
{
    if (!m_repository)
        co_return;
    auto claiming = claim(uid);
    co_await claiming;
    // Only after the claim, or the first change reported could still show the previous device and
    // be taken for a takeover.
    listen(uid);
}

// Three outcomes: a session held by another device is refused, one held by this device is taken up
// again, and a missing or released one is claimed anew.
QCoro::Task<bool> SessionController::validateAndBind(QString uid)
{
    // Local-only mode has no record to contradict the member, who stays signed in.
    if (!m_repository)
        co_return true;
    auto collecting = deviceContext();
    const SessionDeviceContext context = co_await collecting;
    auto reading = m_repository->getActiveSession(uid);
    const std::optional<ActiveSession> session = co_await reading;
    if (session && !SessionRules::isReleasedSession(*session)) {
        if (!SessionRules::isSessionOwnedByDevice(session, context.deviceId)) {
            // Stays set on return, which suspends the other paths until the caller's forced
            // sign-out calls endRemoteRevocation().
            m_remoteRevocationInProgress = true;
            m_notices.setNotice(SessionRules::resolveSessionRevocationNotice(session));
            co_return false;
        }
        // Takes up the stored id: no new claim and no second Login event. The heartbeat started
        // below refreshes the record.
        m_sessionId = session->sessionId;
        m_uid = uid;
        listen(uid);
        startDetached(handleForeground());
        co_return true;
    }
    auto claiming = claim(uid);
    co_await claiming;
    listen(uid);
    co_return true;
}

void SessionController::listen(const QString &uid)
{
    // Asking again for the same member keeps the running subscription; another uid replaces it.
    if (m_subscription.isActive() && m_listeningUid == uid)
        return;
    stopListening();
    m_uid = uid;
    m_listeningUid = uid;
    std::weak_ptr<bool> alive = m_alive;
    m_subscription = m_repository->watchActiveSession(
        uid,
        [this, alive](const std::optional<ActiveSession> &session) {
            if (alive.expired() || isSuspended() || !m_deviceContext || !m_uid)
                return;
            // The record is in hand, so it is passed as seen and kickSteps() need not read it
            // again.
            if (!SessionRules::isSessionOwnedByDevice(session, m_deviceContext->deviceId))
                startDetached(remoteKick(session, true, std::nullopt));
        },
        [this, alive](const CloudException &error) {
            if (alive.expired() || isSuspended() || !m_deviceContext || !m_uid)
                return;
            // Other errors leave the member signed in; the next return to the foreground checks.
            if (error.code() == QLatin1String("permission-denied"))
                startDetached(remoteKick(std::nullopt, false, kAdminRevokedNotice));
        });
}

void SessionController::stopListening()
{
    m_subscription.remove();
    // Cleared together with the subscription, as listen() compares both.
    m_listeningUid.reset();
}

// The device context stays, since it describes the device and not the member. The last foreground
// event goes, so that it cannot hold back the next member's first one.
void SessionController::forgetSession()
{
    m_sessionId.reset();
    m_uid.reset();
    m_lastForegroundEvent.reset();
}

// Reads the record itself instead of relying on the listener, so a takeover is noticed even after
// a listener error that was ignored.
QCoro::Task<void> SessionController::heartbeat()
{
    auto collecting = deviceContext();
    const SessionDeviceContext context = co_await collecting;
    const QString uid = *m_uid;
    auto reading = m_repository->getActiveSession(uid);
    const std::optional<ActiveSession> session = co_await reading;
    // Leaves before the write below, which would otherwise put this device's last-seen data on the
    // new owner's record.
    if (!SessionRules::isSessionOwnedByDevice(session, context.deviceId)) {
        auto kicking = remoteKick(session, true, std::nullopt);
        co_await kicking;
        co_return;
    }
    auto looking = m_ipService->fetchPublicIp();
    const std::optional<QString> ip = co_await looking;
    auto refreshing = m_repository->updateActiveSessionLastSeen(context, ip, uid);
    co_await refreshing;
    const CloudTimestamp now(Clock::instance().nowMicrosecondsSinceEpoch());
    // With the 900 s limit, an event recorded at 0 s means that a return at 600 s only refreshes
    // the last-seen data, while one at 1000 s may record again.
    if (SessionRules::shouldRecordForegroundEvent(m_lastForegroundEvent, now)) {
        // Set before the append is awaited, so an overlapping heartbeat does not record the same
        // return twice.
        m_lastForegroundEvent = now;
        auto recording = appendEvent(SessionEventType::Foreground, uid, context, ip);
        co_await recording;
    }
}

// Sorts the heartbeat's failures: blocked connectivity is passed over, a denied permission counts
// as a revocation by an administrator, and anything else goes to the caller.
QCoro::Task<void> SessionController::handleForeground()
{
    if (!m_repository || !m_uid || isSuspended())
        co_return;
    auto beating = attempt(heartbeat());
    const Attempt<void> beat = co_await beating;
    if (!beat.failure || isConnectivityBlocked(beat.failure))
        co_return; // the next return to the foreground tries again
    if (!isPermissionDenied(beat.failure))
        std::rethrow_exception(beat.failure);
    auto kicking = remoteKick(std::nullopt, false, kAdminRevokedNotice);
    co_await kicking;
}

QCoro::Task<void> SessionController::signOutAfterRevocation()
{
    // Before the callback: a release() made during the sign-out then finds no uid and does not
    // touch the new owner's record.
    forgetSession();
    if (m_onRemoteRevocation) {
        // The copy keeps the callable alive through the await, even if setOnRemoteRevocation()
        // replaces the member meanwhile.
        const RemoteRevocationCallback callback = m_onRemoteRevocation;
        auto signingOut = callback();
        co_await signingOut;
    }
}

// A forced notice is stored without touching the store, where access is already gone. Otherwise
// the revocation is logged and the notice is derived from the record. With neither notice nor uid,
// only the sign-out runs.
QCoro::Task<void> SessionController::kickSteps(std::optional<ActiveSession> seen, bool sessionSeen,
                                               std::optional<SessionRevocationNotice> forced, std::optional<QString> uid)
{
    if (forced) {
        m_notices.setNotice(*forced);
    } else if (uid) {
        auto recording = appendEvent(SessionEventType::SessionRevoked, *uid, std::nullopt, std::nullopt);
        co_await recording;
        if (!sessionSeen) {
            auto reading = attempt(m_repository->getActiveSession(*uid));
            const Attempt<std::optional<ActiveSession>> read = co_await reading;
            if (read.failure && !isPermissionDenied(read.failure))
                std::rethrow_exception(read.failure);
            if (read.value)
                seen = *read.value;
        }
        m_notices.setNotice(SessionRules::resolveSessionRevocationNotice(seen));
    }
    auto signingOut = signOutAfterRevocation();
    co_await signingOut;
}

QCoro::Task<void> SessionController::remoteKick(std::optional<ActiveSession> seen, bool sessionSeen,
                                                std::optional<SessionRevocationNotice> forced)
{
    // The listener and a heartbeat can notice the same takeover; the first one sets the flag and
    // the second leaves here.
    if (m_remoteRevocationInProgress || m_voluntarySignOutInProgress)
        co_return;
    m_remoteRevocationInProgress = true;
    const std::optional<QString> uid = m_uid;
    stopListening();
    auto kicking = attempt(kickSteps(seen, sessionSeen, forced, uid));
    const Attempt<void> kicked = co_await kicking;
    if (kicked.failure) {
        // Clearing the flag lets a later return to the foreground check again, as long as a uid is
        // still bound.
        if (!isPermissionDenied(kicked.failure)) {
            m_remoteRevocationInProgress = false;
            std::rethrow_exception(kicked.failure);
        }
        // Denied access must still end in a sign-out. A notice already stored is kept, otherwise
        // the forced one or the administrator notice is used.
        if (!m_notices.notice())
            m_notices.setNotice(forced.value_or(kAdminRevokedNotice));
        auto signingOut = attempt(signOutAfterRevocation());
        const Attempt<void> signedOut = co_await signingOut;
        if (signedOut.failure) {
            m_remoteRevocationInProgress = false;
            std::rethrow_exception(signedOut.failure);
        }
    }
    m_remoteRevocationInProgress = false;
}

// The Logout event is written first, while the session is still held. Without a bound member there
// is nothing to release.
QCoro::Task<void> SessionController::releaseSteps(bool recordLogout, std::optional<QString> uid)
{
    if (!uid)
        co_return;
    if (recordLogout) {
        auto recording = appendEvent(SessionEventType::Logout, *uid, std::nullopt, std::nullopt);
        co_await recording;
    }
    auto collecting = deviceContext();
    const SessionDeviceContext context = co_await collecting;
    // Writes only while this device still owns the session.
    auto letting = m_repository->releaseActiveSessionIfOwned(context.deviceId, *uid);
    co_await letting;
}

QCoro::Task<void> SessionController::release(bool recordLogout)
{
    // A second call during a running release returns at once and does not wait for the first.
    if (!m_repository || m_releasing)
        co_return;
    m_releasing = true;
    // Copied before the awaits, so all steps work on the same member.
    const std::optional<QString> uid = m_uid;
    stopListening();
    auto releasing = attempt(releaseSteps(recordLogout, uid));
    const Attempt<void> released = co_await releasing;
    m_releasing = false;
    if (released.failure)
        std::rethrow_exception(released.failure); // the session state is kept for another try
    forgetSession();
}

} // namespace quorvalin
