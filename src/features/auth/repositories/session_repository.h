#pragma once

#include "features/auth/models/active_session.h"
#include "features/auth/models/session_device_context.h"
#include "features/auth/models/session_event_type.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace quorvalin {

// The signed-in users' active sessions and session events (cloud only). `uid` is the member's
// id; every operation works on that member's documents under the current company.
class SessionRepository {
public:
    // A session at every change, or nothing while the document does not exist.
    using SessionWatcher = std::function<void(const std::optional<ActiveSession> &)>;
    using WatchErrorHandler = std::function<void(const CloudException &)>;

    virtual ~SessionRepository() = default;

    // Makes this device the session owner, whoever held it.
    virtual QCoro::Task<void> claimActiveSession(SessionDeviceContext context, std::optional<QString> ip,
                                                 QString sessionId, QString uid) = 0;
    virtual QCoro::Task<std::optional<ActiveSession>> getActiveSession(QString uid) = 0;
    // Errors of the listen (a refused permission, say) reach onError unchanged.
    virtual CloudListenerRegistration watchActiveSession(const QString &uid, SessionWatcher onSession,
                                                         WatchErrorHandler onError) = 0;
    // Refreshes the session when the context's device owns it; otherwise writes nothing.
    virtual QCoro::Task<void> updateActiveSessionLastSeen(SessionDeviceContext context, std::optional<QString> ip,
                                                          QString uid) = 0;
    // Marks the session released when that device owns it; otherwise writes nothing.
    virtual QCoro::Task<void> releaseActiveSessionIfOwned(QString deviceId, QString uid) = 0;
    // Marks the session revoked, even when there is none yet.
    virtual QCoro::Task<void> revokeActiveSessionByAdmin(QString adminName, QString adminUserId, QString uid) = 0;
    virtual QCoro::Task<void> appendSessionEvent(SessionDeviceContext context, std::optional<QString> ip,
                                                 SessionEventType type, QString uid,
                                                 std::optional<QString> initiatedByUserId = std::nullopt,
                                                 std::optional<QString> initiatedByName = std::nullopt) = 0;
};

} // namespace quorvalin
