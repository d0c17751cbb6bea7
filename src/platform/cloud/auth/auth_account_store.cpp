/*
 * Turns account operations into database work that runs off the calling thread. Each operation
 * packs its arguments into a lambda and hands it to onWorker, which runs it on the single pool
 * thread with the shared connection and brings back a value or an error code. Checks that fail
 * throw AuthException inside the lambda, and the same code is thrown again in the awaiting
 * coroutine. Password hashing happens before a transaction is opened, while changes that belong
 * together share one.
 */
#include "platform/cloud/auth/auth_account_store.h"

#include "platform/cloud/auth/auth_action_codes.h"
#include "platform/cloud/auth/auth_action_link.h"
#include "platform/cloud/auth/auth_ended_sessions.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/auth_secrets.h"
#include "platform/cloud/auth/auth_storage.h"
#include "platform/cloud/embedded/sqlite_connection.h"

#include <QDebug>
#include <QtConcurrent>

#include <QCoroFuture>

namespace quorvalin {

namespace {

// The order is a contract with readAccount, which reads these columns by position. A column added
// or moved here has to be changed there, and in the joined query of session(), which spells out
// the same list.
constexpr char kAccountColumns[] =
    "uid, email, email_verified, disabled, created_at, last_sign_in_at";

// Expects the six account columns side by side, starting at index first. A NULL last sign-in
// leaves lastSignInTime empty, which tells an account that was never signed in from one with a
// time of 0.
AuthUser readAccount(const SqliteStatement &row, int first = 0)
{
    AuthUser user;
    user.uid = row.text(first);
    user.email = row.text(first + 1);
    user.emailVerified = row.integer(first + 2) != 0;
    user.disabled = row.integer(first + 3) != 0;
    user.creationTime = row.integer(first + 4);
    if (!row.isNull(first + 5))
        user.lastSignInTime = row.integer(first + 5);
    return user;
}

// Carries the result of one operation from the worker to the awaiting coroutine. An empty error
// means success, and then value is set; otherwise only the error code counts.
template <typename T> struct Outcome {
    std::optional<T> value;
    QString error;
};

// The where text becomes part of the SQL, so it must be a constant from this code with exactly one
// placeholder. The value from outside is bound to that placeholder and never joined into the
// statement.
std::optional<AuthUser> findAccount(SqliteConnection &db, const char *where, const QString &value)
{
    const QByteArray sql = QByteArrayLiteral("SELECT ") + kAccountColumns + " FROM auth_accounts WHERE " + where;
    SqliteStatement query = db.prepare(sql.constData());
    query.bindText(1, value);
    if (!query.step())
        return std::nullopt;
    return readAccount(query);
}

// Read separately so that the hash does not travel in AuthUser, which goes back to callers. An
// unknown uid gives a null string.
QString passwordHashOf(SqliteConnection &db, const QString &uid)
{
    SqliteStatement query = db.prepare("SELECT password_hash FROM auth_accounts WHERE uid = ?");
    query.bindText(1, uid);
    return query.step() ? query.text(0) : QString();
}

// Deletes expired failures of all addresses first, which keeps the table from growing, then counts
// those of this address. The window is 15 minutes and its far edge is excluded: a failure at
// 12:00:00 still counts at 12:14:59 and is gone at 12:15:00. COUNT(*) yields a row even for no
// matches, so the step needs no check.
int recentFailures(SqliteConnection &db, const QString &email, qint64 now)
{
    SqliteStatement prune = db.prepare("DELETE FROM auth_sign_in_failures WHERE at <= ?");
    prune.bindInteger(1, now - AuthAccountStore::kFailureWindowMicros).run();
    SqliteStatement count = db.prepare("SELECT COUNT(*) FROM auth_sign_in_failures WHERE email = ? AND at > ?");
    count.bindText(1, email).bindInteger(2, now - AuthAccountStore::kFailureWindowMicros);
    count.step();
    return int(count.integer(0));
}

// Callers run this outside a transaction, just before they throw. Inside one, the exception could
// undo the very row that the limit depends on.
void recordFailure(SqliteConnection &db, const QString &email, qint64 now)
{
    SqliteStatement insert = db.prepare("INSERT INTO auth_sign_in_failures (email, at) VALUES (?, ?)");
    insert.bindText(1, email).bindInteger(2, now).run();
}

// Both times start at now. created_at stays as it is, while reauthenticate() later moves auth_time
// forward.
void openSession(SqliteConnection &db, const QByteArray &digest, const QString &uid, qint64 now)
{
    SqliteStatement insert = db.prepare("INSERT INTO auth_sessions (token_digest, uid, created_at, auth_time) VALUES (?, ?, ?, ?)");
    insert.bindBlob(1, digest).bindText(2, uid).bindInteger(3, now).bindInteger(4, now).run();
}

} // namespace

AuthAccountStore::AuthAccountStore(QString databasePath, PasswordHasher::Limits limits)
    : m_databasePath(std::move(databasePath)), m_hasher(limits)
{
    // One thread keeps the operations in call order and the connection to one user at a time.
    m_worker.setMaxThreadCount(1);
}

AuthAccountStore::~AuthAccountStore()
{
    // Queued work captures this and uses the hasher and the connection, so it has to finish before
    // the members are destroyed.
    m_worker.waitForDone();
}

SqliteConnection &AuthAccountStore::connection()
{
    // Opened on the worker at first use, and again after a failed open.
    if (!m_connection)
        m_connection = AuthStorage::open(m_databasePath);
    return *m_connection;
}

// The call queues the work at once, since a QCoro task starts running without being awaited; this
// is what makes call order the execution order. The work outlives the public method that created
// it, so its lambda must capture arguments by value.
template <typename Result, typename Work> QCoro::Task<Result> AuthAccountStore::onWorker(Work work)
{
    auto future = QtConcurrent::run(&m_worker, [this, work = std::move(work)]() {
        Outcome<Result> result;
        try {
            // The connection is fetched inside the try block, so a failure to open the database is
            // reported like a failed statement.
            result.value = work(connection());
        } catch (const AuthException &error) {
            // Caught ahead of the general handler so that a deliberate refusal keeps its own code.
            result.error = error.code();
        } catch (const std::exception &error) {
            // The detail goes to the log only. The caller sees one general code for any storage
            // trouble, whether a locked file or a broken statement.
            qDebug() << "Authentication storage failed:" << error.what();
            result.error = QString::fromLatin1(AuthException::kNetworkRequestFailed);
        }
        return result;
    });
    Outcome<Result> outcome = co_await future;
    if (!outcome.error.isEmpty())
        throw AuthException(outcome.error);
    co_return std::move(*outcome.value);
}

QCoro::Task<AuthUser> AuthAccountStore::createAccount(QString email, QString password, QByteArray sessionDigest,
                                                      qint64 now)
{
    return onWorker<AuthUser>([this, email, password, sessionDigest, now](SqliteConnection &db) {
        // A first look that spares the costly hash when the address is already taken. It decides
        // nothing for good, as the address may still be claimed while the hash is computed.
        if (findAccount(db, "email = ?", email))
            throw AuthException(AuthException::kEmailAlreadyInUse);
        // Hashing is slow on purpose, so it runs before the transaction and does not keep other
        // users of the database file waiting.
        const QString hash = m_hasher.hash(password);
        return db.transaction([&] {
            // Checked again inside the transaction: another process may have taken the address.
            if (findAccount(db, "email = ?", email))
                throw AuthException(AuthException::kEmailAlreadyInUse);
            AuthUser user{AuthSecrets::newUid(), email, false, false, now, std::nullopt};
            // An empty digest means that nobody is signed in by this call: last_sign_in_at is
            // stored as NULL and no session row is written. Otherwise account and session appear
            // together.
            if (!sessionDigest.isEmpty())
                user.lastSignInTime = now;
            SqliteStatement insert = db.prepare("INSERT INTO auth_accounts (uid, email, password_hash, email_verified, disabled,"
                                                " created_at, last_sign_in_at) VALUES (?, ?, ?, 0, 0, ?, ?)");
            insert.bindText(1, user.uid).bindText(2, email).bindText(3, hash).bindInteger(4, now);
            if (user.lastSignInTime)
                insert.bindInteger(5, *user.lastSignInTime);
            else
                insert.bindNull(5);
            insert.run();
            if (!sessionDigest.isEmpty())
                openSession(db, sessionDigest, user.uid, now);
            return user;
        });
    });
}

QCoro::Task<AuthUser> AuthAccountStore::signIn(QString email, QString password, QByteArray sessionDigest, qint64 now)
{
    return onWorker<AuthUser>([this, email, password, sessionDigest, now](SqliteConnection &db) {
        // Tested before the password, so with five failures in the window even the right password
        // is refused. The refusal itself records nothing, so repeated tries do not prolong the
        // wait: it ends once enough of the old failures expire.
        if (recentFailures(db, email, now) >= kMaxFailedSignIns)
            throw AuthException(AuthException::kTooManyRequests);
        const std::optional<AuthUser> account = findAccount(db, "email = ?", email);
        // Failures are counted per address rather than per account, so tries against an unknown
        // address reach the limit too.
        if (!account) {
            recordFailure(db, email, now);
            throw AuthException(AuthException::kUserNotFound);
        }
        if (!m_hasher.verify(passwordHashOf(db, account->uid), password)) {
            recordFailure(db, email, now);
            throw AuthException(AuthException::kWrongPassword);
        }
        // Comes after the password check, so only someone who knows the password learns that the
        // account is disabled. This refusal neither adds a failure nor clears the earlier ones.
        if (account->disabled)
            throw AuthException(AuthException::kUserDisabled);
        // Clearing the failures, stamping the sign-in and opening the session form one unit, so no
        // session exists without its sign-in time.
        return db.transaction([&] {
            SqliteStatement clear = db.prepare("DELETE FROM auth_sign_in_failures WHERE email = ?");
            clear.bindText(1, email).run();
            SqliteStatement update = db.prepare("UPDATE auth_accounts SET last_sign_in_at = ? WHERE uid = ?");
            update.bindInteger(1, now).bindText(2, account->uid).run();
            openSession(db, sessionDigest, account->uid, now);
            // The account was read before the update, so the new time is put into the copy by hand
            // instead of reading the row again.
            AuthUser user = *account;
            user.lastSignInTime = now;
            return user;
        });
    });
}

QCoro::Task<AuthSessionRecord> AuthAccountStore::reauthenticate(QString uid, QString email, QString password,
                                                                QByteArray sessionDigest, qint64 now)
{
    return onWorker<AuthSessionRecord>([this, uid, email, password, sessionDigest, now](SqliteConnection &db) {
        const std::optional<AuthUser> account = findAccount(db, "uid = ?", uid);
        if (!account)
            throw AuthException(AuthException::kUserNotFound);
        // A credential of another account cannot vouch for this one.
        if (account->email != email)
            throw AuthException(AuthException::kInvalidCredential);
        if (recentFailures(db, email, now) >= kMaxFailedSignIns)
            throw AuthException(AuthException::kTooManyRequests);
        if (!m_hasher.verify(passwordHashOf(db, uid), password)) {
            recordFailure(db, email, now);
            throw AuthException(AuthException::kWrongPassword);
        }
        if (account->disabled)
            throw AuthException(AuthException::kUserDisabled);
        // Matching both digest and uid means that a correct password cannot renew a session that
        // belongs to another account.
        SqliteStatement update = db.prepare("UPDATE auth_sessions SET auth_time = ? WHERE token_digest = ? AND uid = ?");
        update.bindInteger(1, now).bindBlob(2, sessionDigest).bindText(3, uid).run();
        // No row changed means that the session ended in the meantime or was never this account's.
        // The failures are cleared only after this test, so they stay when the renewal fails.
        if (db.changes() == 0)
            throw AuthException(AuthException::kNoCurrentUser);
        SqliteStatement clear = db.prepare("DELETE FROM auth_sign_in_failures WHERE email = ?");
        clear.bindText(1, email).run();
        // Takes now as the authentication time, the value just written. The last sign-in time
        // stays as read, since re-authentication is not a new sign-in.
        return AuthSessionRecord{*account, now};
    });
}

QCoro::Task<std::optional<AuthSessionRecord>> AuthAccountStore::session(QByteArray sessionDigest)
{
    return onWorker<std::optional<AuthSessionRecord>>([sessionDigest](SqliteConnection &db) {
        // The first six columns follow the order that readAccount expects, which puts auth_time at
        // index 6. The disabled flag is handed on in the record and not judged here.
        SqliteStatement query = db.prepare("SELECT a.uid, a.email, a.email_verified, a.disabled, a.created_at, a.last_sign_in_at,"
                                           " s.auth_time FROM auth_sessions s JOIN auth_accounts a ON a.uid = s.uid"
                                           " WHERE s.token_digest = ?");
        query.bindBlob(1, sessionDigest);
        if (!query.step())
            return std::optional<AuthSessionRecord>();
        return std::optional<AuthSessionRecord>(AuthSessionRecord{readAccount(query), query.integer(6)});
    });
}

QCoro::Task<void> AuthAccountStore::endSession(QByteArray sessionDigest)
{
    // Outcome cannot hold a void value, so operations without a result return a bool that is then
    // dropped. Ending an unknown session deletes nothing and still succeeds.
    auto task = onWorker<bool>([sessionDigest](SqliteConnection &db) {
        SqliteStatement remove = db.prepare("DELETE FROM auth_sessions WHERE token_digest = ?");
        remove.bindBlob(1, sessionDigest).run();
        AuthEndedSessions::forget(db, sessionDigest);
        return true;
    });
    co_await std::move(task);
}

QCoro::Task<std::optional<QString>> AuthAccountStore::endedSessionOwner(QByteArray sessionDigest)
{
    return onWorker<std::optional<QString>>(
        [sessionDigest](SqliteConnection &db) { return AuthEndedSessions::ownerOf(db, sessionDigest); });
}

QCoro::Task<std::optional<AuthUser>> AuthAccountStore::account(QString uid)
{
    return onWorker<std::optional<AuthUser>>(
        [uid](SqliteConnection &db) { return findAccount(db, "uid = ?", uid); });
}

QCoro::Task<std::optional<AuthUser>> AuthAccountStore::accountByEmail(QString email)
{
    return onWorker<std::optional<AuthUser>>(
        [email](SqliteConnection &db) { return findAccount(db, "email = ?", email); });
}

QCoro::Task<void> AuthAccountStore::updatePassword(QString uid, QString password, QByteArray keptSessionDigest)
{
    auto task = onWorker<bool>([this, uid, password, keptSessionDigest](SqliteConnection &db) {
        const QString hash = m_hasher.hash(password);
        return db.transaction([&] {
            SqliteStatement update = db.prepare("UPDATE auth_accounts SET password_hash = ? WHERE uid = ?");
            update.bindText(1, hash).bindText(2, uid).run();
            // Has to directly follow the update, because changes() reports on the latest statement
            // and the ones below would overwrite the count.
            if (db.changes() == 0)
                throw AuthException(AuthException::kUserNotFound);
            // Whoever knew the old password loses the sessions it opened.
            AuthEndedSessions::endSessionsOf(db, uid, keptSessionDigest);
            return true;
        });
    });
    co_await std::move(task);
}

QCoro::Task<void> AuthAccountStore::deleteAccount(QString uid)
{
    auto task = onWorker<bool>([uid](SqliteConnection &db) {
        return db.transaction([&] {
            // Read before anything is deleted: the failure rows are keyed by e-mail, and the
            // address is no longer to be found once the account row is gone.
            const std::optional<AuthUser> account = findAccount(db, "uid = ?", uid);
            if (!account)
                throw AuthException(AuthException::kUserNotFound);
            AuthEndedSessions::endSessionsOf(db, uid);
            // Rows that refer to the uid go first and the account row last.
            for (const char *sql : {"DELETE FROM auth_action_codes WHERE uid = ?", "DELETE FROM auth_accounts WHERE uid = ?"}) {
                SqliteStatement remove = db.prepare(sql);
                remove.bindText(1, uid).run();
            }
            // Without this, a new account under the same address would start with the failures of
            // the old one.
            SqliteStatement failures = db.prepare("DELETE FROM auth_sign_in_failures WHERE email = ?");
            failures.bindText(1, account->email).run();
            return true;
        });
    });
    co_await std::move(task);
}

QCoro::Task<void> AuthAccountStore::setAccountDisabled(QString uid, bool disabled)
{
    auto task = onWorker<bool>([uid, disabled](SqliteConnection &db) {
        return db.transaction([&] {
            SqliteStatement update = db.prepare("UPDATE auth_accounts SET disabled = ? WHERE uid = ?");
            update.bindInteger(1, qint64(disabled ? 1 : 0)).bindText(2, uid).run();
            // SQLite counts a matched row as changed even when the value stays the same. Disabling
            // an account twice therefore succeeds, and zero means that the uid is unknown.
            if (db.changes() == 0)
                throw AuthException(AuthException::kUserNotFound);
            // Enabling the account again brings no session back; its user has to sign in anew.
            if (disabled)
                AuthEndedSessions::endSessionsOf(db, uid);
            return true;
        });
    });
    co_await std::move(task);
}

QCoro::Task<std::optional<AuthUser>> AuthAccountStore::issueActionCode(QString email, QString mode,
                                                                       QByteArray codeDigest, qint64 now)
{
    return onWorker<std::optional<AuthUser>>([email, mode, codeDigest, now](SqliteConnection &db) {
        return db.transaction([&] {
            // The slot belongs to the address, known or not, so that the answer for an unknown
            // address looks exactly like the answer for a known one.
            AuthActionCodes::claimMailSlot(db, email, now);
            const std::optional<AuthUser> account = findAccount(db, "email = ?", email);
            if (account)
                AuthActionCodes::record(db, codeDigest, account->uid, email, mode, now);
            // An unknown address returns normally instead of throwing, so the transaction
            // completes and the claimed slot is kept.
            return account;
        });
    });
}

QCoro::Task<AuthActionRecord> AuthAccountStore::checkActionCode(QByteArray codeDigest, qint64 now)
{
    return onWorker<AuthActionRecord>(
        [codeDigest, now](SqliteConnection &db) { return AuthActionCodes::valid(db, codeDigest, now); });
}

QCoro::Task<AuthActionRecord> AuthAccountStore::applyVerifyEmailCode(QByteArray codeDigest, qint64 now)
{
    return onWorker<AuthActionRecord>([codeDigest, now](SqliteConnection &db) {
        return db.transaction([&] {
            const AuthActionRecord action = AuthActionCodes::valid(db, codeDigest, now);
            // Tested before the code is used, so presenting a password reset code here does not
            // spend it.
            if (action.mode != QLatin1String(AuthActionLink::kVerifyEmail))
                throw AuthException(AuthException::kInvalidActionCode);
            AuthActionCodes::use(db, codeDigest, now);
            // Only the address the code was sent to is verified: not a later one.
            SqliteStatement update = db.prepare("UPDATE auth_accounts SET email_verified = 1 WHERE uid = ? AND email = ?");
            update.bindText(1, action.uid).bindText(2, action.email).run();
            if (db.changes() == 0)
                throw AuthException(AuthException::kInvalidActionCode);
            return action;
        });
    });
}

QCoro::Task<AuthActionRecord> AuthAccountStore::confirmPasswordReset(QByteArray codeDigest, QString newPassword,
                                                                    qint64 now)
{
    return onWorker<AuthActionRecord>([this, codeDigest, newPassword, now](SqliteConnection &db) {
        {
            // Looks at the code before hashing, so an unusable code or one of another mode does
            // not cost a hash. The result is dropped at the end of the block, because only the
            // check inside the transaction counts.
            const AuthActionRecord first = AuthActionCodes::valid(db, codeDigest, now);
            if (first.mode != QLatin1String(AuthActionLink::kResetPassword))
                throw AuthException(AuthException::kInvalidActionCode);
        }
        const QString hash = m_hasher.hash(newPassword);
        return db.transaction([&] {
            // Checked again because another process may have used the code while the hash was
            // computed. Check and use share the transaction, which leaves no gap between them.
            const AuthActionRecord action = AuthActionCodes::valid(db, codeDigest, now);
            AuthActionCodes::use(db, codeDigest, now);
            SqliteStatement update = db.prepare("UPDATE auth_accounts SET password_hash = ? WHERE uid = ?");
            update.bindText(1, hash).bindText(2, action.uid).run();
            if (db.changes() == 0)
                throw AuthException(AuthException::kUserNotFound);
            // No digest is passed to be kept, unlike in updatePassword(), so a session on the
            // device that performs the reset ends as well.
            AuthEndedSessions::endSessionsOf(db, action.uid);
            AuthActionCodes::useResetCodesOf(db, action.uid);
            // Lets the user sign in with the new password right away, even when five failures had
            // just blocked the address.
            SqliteStatement failures = db.prepare("DELETE FROM auth_sign_in_failures WHERE email = ?");
            failures.bindText(1, action.email).run();
            return action;
        });
    });
}

} // namespace quorvalin
