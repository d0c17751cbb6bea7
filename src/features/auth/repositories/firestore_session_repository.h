#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/repositories/session_repository.h"

#include <functional>

namespace quorvalin {

class CloudTransaction;

// Sessions in the cloud: companies/{companyId}/users/{uid}/active_session/current and the
// session_events log beside it. Claim, heartbeat, release and revocation each read and write in
// one transaction, so a heartbeat or release that read an old owner cannot overwrite a claim
// another device committed in between; whole-document writes drop the revocation keys.
class FirestoreSessionRepository final : public SessionRepository {
public:
    // The path resolver of the tenant at the time of each call.
    using ScopeResolver = std::function<FirestorePathResolver()>;

    // Fails with a StateError while the cloud is not available.
    FirestoreSessionRepository();
    explicit FirestoreSessionRepository(ScopeResolver scope);

    // Events may be discarded this long after they were written.
    static constexpr qint64 kEventRetentionSeconds = 7776000;

    QCoro::Task<void> claimActiveSession(SessionDeviceContext context, std::optional<QString> ip, QString sessionId,
                                         QString uid) override;
    QCoro::Task<std::optional<ActiveSession>> getActiveSession(QString uid) override;
    CloudListenerRegistration watchActiveSession(const QString &uid, SessionWatcher onSession,
                                                 WatchErrorHandler onError) override;
    QCoro::Task<void> updateActiveSessionLastSeen(SessionDeviceContext context, std::optional<QString> ip,
                                                  QString uid) override;
    QCoro::Task<void> releaseActiveSessionIfOwned(QString deviceId, QString uid) override;
    QCoro::Task<void> revokeActiveSessionByAdmin(QString adminName, QString adminUserId, QString uid) override;
    QCoro::Task<void> appendSessionEvent(SessionDeviceContext context, std::optional<QString> ip,
                                         SessionEventType type, QString uid,
                                         std::optional<QString> initiatedByUserId = std::nullopt,
                                         std::optional<QString> initiatedByName = std::nullopt) override;

private:
    ScopeResolver m_scope;
};

} // namespace quorvalin
