#pragma once

#include "features/auth/models/active_session.h"
#include "features/auth/models/session_device_context.h"
#include "features/auth/models/session_revocation_notice.h"
#include "features/auth/repositories/session_repository.h"
#include "features/auth/services/device_context_service.h"
#include "features/auth/services/session_ip_service.h"
#include "features/auth/services/session_revocation_notice_store.h"
#include "platform/cloud/cloud_listener_registration.h"
#include "platform/cloud/cloud_timestamp.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quorvalin {

// One active device per member: claims the member's session at sign-in, checks it at a cold
// start, listens to it while signed in and signs this device out (through the remote-revocation
// callback) once another device or an administrator holds it. The flags stand in for locks:
// everything runs on the UI thread.
class SessionController {
public:
    // Signs the member out after a remote revocation; the sign-in controller provides it.
    using RemoteRevocationCallback = std::function<QCoro::Task<void>()>;

    // No repository: local-only mode, where every operation returns at once.
    SessionController(std::shared_ptr<SessionRepository> repository, std::shared_ptr<DeviceContextService> deviceContext,
                      std::shared_ptr<SessionIpService> ipService, SessionRevocationNoticeStore *notices = nullptr);
    ~SessionController();

    // The process-wide controller, made on first use: with the registry's session store when the
    // cloud is available, else local-only.
    static SessionController &instance();
    // Drops the process-wide controller (tests); the next instance() makes a new one.
    static void resetInstanceForTests();

    void setOnRemoteRevocation(RemoteRevocationCallback callback) { m_onRemoteRevocation = std::move(callback); }
    bool hasOnRemoteRevocation() const { return bool(m_onRemoteRevocation); }

    // Once per process, with the cloud: follows the application's returns to the foreground and
    // starts collecting the device context.
    void bind();
    bool isBound() const { return bool(m_lifecycle); }
    // The lifecycle hook: a return to the foreground (active) runs handleForeground.
    void didChangeAppLifecycleState(Qt::ApplicationState state);
    QCoro::Task<void> prefetchDeviceContext();
    // Fails when the claim fails; nothing is bound then.
    QCoro::Task<void> claimAndBind(QString uid);
    // False: the session belongs elsewhere and the caller signs the member out.
    QCoro::Task<bool> validateAndBind(QString uid);
    QCoro::Task<void> release(bool recordLogout = false);
    // The application came back to the foreground: heartbeat, and a foreground event at most
    // every 900 s.
    QCoro::Task<void> handleForeground();

    void beginVoluntarySignOut() { m_voluntarySignOutInProgress = true; }
    void endVoluntarySignOut() { m_voluntarySignOutInProgress = false; }
    void beginRemoteRevocation() { m_remoteRevocationInProgress = true; }
    void endRemoteRevocation() { m_remoteRevocationInProgress = false; }
    bool isVoluntarySignOutInProgress() const { return m_voluntarySignOutInProgress; }
    bool isRemoteRevocationInProgress() const { return m_remoteRevocationInProgress; }
    bool isListening() const { return m_subscription.isActive(); }
    const std::optional<QString> &boundUid() const { return m_uid; }
    const std::optional<QString> &sessionId() const { return m_sessionId; }

private:
    QCoro::Task<SessionDeviceContext> deviceContext();
    QCoro::Task<void> claim(QString uid);
    QCoro::Task<void> appendEvent(SessionEventType type, QString uid, std::optional<SessionDeviceContext> context,
                                  std::optional<std::optional<QString>> ip);
    QCoro::Task<void> heartbeat();
    QCoro::Task<void> remoteKick(std::optional<ActiveSession> seen, bool sessionSeen,
                                 std::optional<SessionRevocationNotice> forced);
    QCoro::Task<void> kickSteps(std::optional<ActiveSession> seen, bool sessionSeen,
                                std::optional<SessionRevocationNotice> forced, std::optional<QString> uid);
    QCoro::Task<void> signOutAfterRevocation();
    QCoro::Task<void> releaseSteps(bool recordLogout, std::optional<QString> uid);
    void listen(const QString &uid);
    void stopListening();
    void forgetSession();
    bool isSuspended() const;
    void startDetached(QCoro::Task<void> task);

    std::shared_ptr<SessionRepository> m_repository;
    std::shared_ptr<DeviceContextService> m_deviceContextService;
    std::shared_ptr<SessionIpService> m_ipService;
    SessionRevocationNoticeStore &m_notices;
    RemoteRevocationCallback m_onRemoteRevocation;

    std::optional<SessionDeviceContext> m_deviceContext;
    std::optional<QString> m_sessionId;
    std::optional<QString> m_uid;
    std::optional<QString> m_listeningUid;
    std::optional<CloudTimestamp> m_lastForegroundEvent;
    CloudListenerRegistration m_subscription;
    std::unique_ptr<QObject> m_lifecycle; // owns the connection to the application's state
    bool m_releasing = false;
    bool m_remoteRevocationInProgress = false;
    bool m_voluntarySignOutInProgress = false;
    // Detached work (kicks started by the listener) checks this before touching the controller.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace quorvalin
