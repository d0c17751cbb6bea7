#pragma once

#include "features/auth/repositories/global_user_repository.h"
#include "features/auth/repositories/session_repository.h"
#include "features/settings/models/user_edit_policy_exception.h"
#include "support/coroutines.h"

#include <QStringList>

#include <exception>
#include <optional>

namespace quorvalin::test {

// Session and global user stores that only note, in one shared log, what was written to them.
class RecordingSessionRepository final : public SessionRepository {
public:
    explicit RecordingSessionRepository(QStringList &log) : m_log(log) {}

    // Fails the revocation with this error, writing nothing.
    std::exception_ptr revokeFailure;

    QCoro::Task<void> claimActiveSession(SessionDeviceContext, std::optional<QString>, QString, QString uid) override
    {
        m_log.append(QStringLiteral("claim ") + uid);
        co_return;
    }
    QCoro::Task<std::optional<ActiveSession>> getActiveSession(QString) override { co_return std::nullopt; }
    CloudListenerRegistration watchActiveSession(const QString &, SessionWatcher, WatchErrorHandler) override { return {}; }
    QCoro::Task<void> updateActiveSessionLastSeen(SessionDeviceContext, std::optional<QString>, QString uid) override
    {
        m_log.append(QStringLiteral("heartbeat ") + uid);
        co_return;
    }
    QCoro::Task<void> releaseActiveSessionIfOwned(QString, QString uid) override
    {
        m_log.append(QStringLiteral("release ") + uid);
        co_return;
    }
    QCoro::Task<void> revokeActiveSessionByAdmin(QString adminName, QString adminUserId, QString uid) override
    {
        if (revokeFailure)
            std::rethrow_exception(revokeFailure);
        m_log.append(QStringLiteral("revoke %1 by %2 %3").arg(uid, adminUserId, adminName));
        co_return;
    }
    QCoro::Task<void> appendSessionEvent(SessionDeviceContext, std::optional<QString>, SessionEventType type, QString uid,
                                         std::optional<QString> initiatedByUserId, std::optional<QString> initiatedByName) override
    {
        m_log.append(QStringLiteral("event %1 %2 by %3 %4")
                         .arg(SessionEventTypeText::toStored(type), uid, initiatedByUserId.value_or(QStringLiteral("nobody")),
                              initiatedByName.value_or(QStringLiteral("nobody"))));
        co_return;
    }

private:
    QStringList &m_log;
};

class RecordingGlobalUserRepository final : public GlobalUserRepository {
public:
    explicit RecordingGlobalUserRepository(QStringList &log) : m_log(log) {}

    QCoro::Task<std::optional<GlobalUser>> getByAuthUid(QString) override { co_return std::nullopt; }
    QCoro::Task<void> save(GlobalUser user) override
    {
        m_log.append(QStringLiteral("save ") + user.id());
        co_return;
    }
    QCoro::Task<void> updateIsActive(QString uid, bool isActive) override
    {
        m_log.append(QStringLiteral("isActive %1 %2").arg(uid, isActive ? QStringLiteral("true") : QStringLiteral("false")));
        co_return;
    }
    QCoro::Task<QHash<QString, bool>> getActiveStatusByAuthUids(QStringList) override { co_return QHash<QString, bool>{}; }

private:
    QStringList &m_log;
};

// The reason a task was refused for, or nothing when it succeeded; other failures pass.
template <typename T> std::optional<UserEditBlockReason> editRefusalOf(QCoro::Task<T> &&task)
{
    try {
        run(std::move(task));
    } catch (const UserEditPolicyException &refused) {
        return refused.reason();
    }
    return std::nullopt;
}

} // namespace quorvalin::test
