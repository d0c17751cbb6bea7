#pragma once

#include "platform/cloud/auth/auth_action_record.h"
#include "platform/cloud/auth/auth_session_record.h"
#include "platform/cloud/auth/auth_user.h"
#include "platform/cloud/auth/password_hasher.h"

#include <QByteArray>
#include <QThreadPool>

#include <QCoroTask>

#include <memory>
#include <optional>

namespace quorvalin {

class SqliteConnection;

// The accounts, sessions and e-mail action codes of the authentication service, kept in the
// tables prefixed "auth_" of the cloud database file, over a connection of its own (WAL,
// synchronous FULL, a busy timeout). Every operation runs on one worker thread of its own, in
// call order, so that neither SQLite nor password hashing ever waits on the UI thread; results
// and AuthException failures come back on the caller's thread. Passwords are kept as argon2id
// hashes, session tokens and action codes as digests only. Times are passed in by the caller
// (microseconds since the epoch) so that the service's clock decides. It judges no caller:
// EmbeddedAuthBackend resolves session tokens and decides who may do what.
class AuthAccountStore {
public:
    static constexpr qint64 kFailureWindowMicros = 15LL * 60 * 1000 * 1000;
    static constexpr int kMaxFailedSignIns = 5;
    static constexpr qint64 kEmailActionIntervalMicros = 60LL * 1000 * 1000;
    static constexpr qint64 kActionCodeLifetimeMicros = 60LL * 60 * 1000 * 1000;

    explicit AuthAccountStore(QString databasePath, PasswordHasher::Limits limits = PasswordHasher::interactiveLimits());
    ~AuthAccountStore();
    AuthAccountStore(const AuthAccountStore &) = delete;
    AuthAccountStore &operator=(const AuthAccountStore &) = delete;

    const QString &databasePath() const { return m_databasePath; }

    // A new account, signed in at once with a session under sessionDigest (none when empty).
    // The e-mail is already normalised and checked.
    QCoro::Task<AuthUser> createAccount(QString email, QString password, QByteArray sessionDigest, qint64 now);
    // Checks the failure limit and the password; on success opens a session under sessionDigest.
    QCoro::Task<AuthUser> signIn(QString email, QString password, QByteArray sessionDigest, qint64 now);
    // Checks the password of the account uid given as email (re-authentication) and renews the
    // session's authentication time. Failures count like sign-in failures.
    QCoro::Task<AuthSessionRecord> reauthenticate(QString uid, QString email, QString password,
                                                  QByteArray sessionDigest, qint64 now);
    QCoro::Task<std::optional<AuthSessionRecord>> session(QByteArray sessionDigest);
    // Ends the session at its holder's request; it is forgotten entirely.
    QCoro::Task<void> endSession(QByteArray sessionDigest);
    // The uid of the account of a session that ended without its holder asking (password change
    // or reset, account disabled or deleted; see AuthEndedSessions), or nothing.
    QCoro::Task<std::optional<QString>> endedSessionOwner(QByteArray sessionDigest);
    QCoro::Task<std::optional<AuthUser>> account(QString uid);
    QCoro::Task<std::optional<AuthUser>> accountByEmail(QString email);
    // Sets a new password and ends every other session of the account.
    QCoro::Task<void> updatePassword(QString uid, QString password, QByteArray keptSessionDigest);
    QCoro::Task<void> deleteAccount(QString uid);
    QCoro::Task<void> setAccountDisabled(QString uid, bool disabled);

    // Claims the once-a-minute e-mail action slot of an address ("too-many-requests" when it was
    // used within the last minute) and, when the address has an account, records a new action
    // code for it. Returns the account, or nothing for an unknown address.
    QCoro::Task<std::optional<AuthUser>> issueActionCode(QString email, QString mode, QByteArray codeDigest, qint64 now);
    // The action of a code that is still valid, without using it.
    QCoro::Task<AuthActionRecord> checkActionCode(QByteArray codeDigest, qint64 now);
    // Uses a verify-email code: the account's address counts as verified.
    QCoro::Task<AuthActionRecord> applyVerifyEmailCode(QByteArray codeDigest, qint64 now);
    // Uses a reset-password code: the new password replaces the old, every session ends.
    QCoro::Task<AuthActionRecord> confirmPasswordReset(QByteArray codeDigest, QString newPassword, qint64 now);

private:
    template <typename Result, typename Work> QCoro::Task<Result> onWorker(Work work);
    // The one connection of the store, used only on its worker.
    SqliteConnection &connection();

    QString m_databasePath;
    PasswordHasher m_hasher;
    std::unique_ptr<SqliteConnection> m_connection;
    QThreadPool m_worker;
};

} // namespace quorvalin
