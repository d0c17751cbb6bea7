#include "platform/cloud/auth/auth_account_store.h"

#include "platform/cloud/auth/auth_action_link.h"
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/auth_secrets.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

#include <QCoroFuture>

#include <sqlite3.h>

#include <variant>

namespace quorvalin {

namespace {

constexpr int kSchemaVersion = 1;
constexpr int kAccountStoreBusyTimeoutMs = 5000;

// The storage failed (locked past the busy timeout, full disk, unreadable file). To the callers
// this is the service not answering, as a network failure would be with a hosted service.
[[noreturn]] void storageFailure(sqlite3 *db, const char *what)
{
    qDebug() << "Authentication storage failed:" << what << (db ? sqlite3_errmsg(db) : "no connection");
    throw AuthException(AuthException::kNetworkRequestFailed);
}

class Statement {
public:
    Statement(sqlite3 *db, const char *sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
            storageFailure(db, sql);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int index, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        check(sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement &bind(int index, const QByteArray &bytes)
    {
        check(sqlite3_bind_blob(m_statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement &bind(int index, qint64 number)
    {
        check(sqlite3_bind_int64(m_statement, index, number));
        return *this;
    }
    Statement &bindNull(int index)
    {
        check(sqlite3_bind_null(m_statement, index));
        return *this;
    }

    // True while there is a row to read.
    bool step()
    {
        const int status = sqlite3_step(m_statement);
        if (status == SQLITE_ROW)
            return true;
        if (status == SQLITE_DONE)
            return false;
        storageFailure(m_db, sqlite3_sql(m_statement));
    }
    void run()
    {
        while (step()) {
        }
    }

    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column)),
                                 sqlite3_column_bytes(m_statement, column));
    }
    qint64 integer(int column) const { return sqlite3_column_int64(m_statement, column); }
    bool isNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

private:
    void check(int status)
    {
        if (status != SQLITE_OK)
            storageFailure(m_db, "bind");
    }

    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

constexpr char kAccountColumns[] =
    "uid, email, email_verified, disabled, created_at, last_sign_in_at";

AuthUser readAccount(const Statement &row, int first = 0)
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

template <typename T> struct Outcome {
    std::optional<T> value;
    QString error;
};

} // namespace

// The one connection of the store; used only on the store's worker thread.
class AuthAccountStore::Connection {
public:
    explicit Connection(QString path) : m_path(std::move(path)) {}
    ~Connection()
    {
        if (m_db)
            sqlite3_close_v2(m_db);
    }

    sqlite3 *db()
    {
        if (!m_db)
            open();
        return m_db;
    }

    void exec(const char *sql)
    {
        if (sqlite3_exec(db(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            storageFailure(m_db, sql);
    }

    // Runs work inside one write transaction: all of it or nothing.
    template <typename Work> auto transaction(Work work)
    {
        exec("BEGIN IMMEDIATE");
        try {
            auto result = work();
            exec("COMMIT");
            return result;
        } catch (...) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    void open()
    {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        sqlite3 *db = nullptr;
        const QByteArray path = m_path.toUtf8();
        const int status = sqlite3_open_v2(path.constData(), &db,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
        if (status != SQLITE_OK) {
            qDebug() << "Authentication storage could not open" << m_path << ":" << (db ? sqlite3_errmsg(db) : "");
            sqlite3_close_v2(db);
            throw AuthException(AuthException::kNetworkRequestFailed);
        }
        m_db = db;
        sqlite3_busy_timeout(m_db, kAccountStoreBusyTimeoutMs);
        try {
            exec("PRAGMA journal_mode=WAL");
            exec("PRAGMA synchronous=FULL");
            exec("PRAGMA foreign_keys=ON");
            migrate();
        } catch (...) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            throw;
        }
    }

    int schemaVersion()
    {
        Statement query(m_db, "SELECT value FROM auth_meta WHERE key = 'schema_version'");
        return query.step() ? int(query.integer(0)) : 0;
    }

    // The schema is versioned in a table of its own: the file's user_version belongs to the
    // document database that shares this file.
    void migrate()
    {
        exec("CREATE TABLE IF NOT EXISTS auth_meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)");
        transaction([this] {
            const int version = schemaVersion();
            if (version > kSchemaVersion) {
                qDebug() << "Authentication storage was written by a newer version:" << version;
                throw AuthException(AuthException::kNetworkRequestFailed);
            }
            if (version < 1) {
                exec("CREATE TABLE auth_accounts ("
                     " uid TEXT PRIMARY KEY,"
                     " email TEXT NOT NULL UNIQUE,"
                     " password_hash TEXT NOT NULL,"
                     " email_verified INTEGER NOT NULL DEFAULT 0,"
                     " disabled INTEGER NOT NULL DEFAULT 0,"
                     " created_at INTEGER NOT NULL,"
                     " last_sign_in_at INTEGER)");
                exec("CREATE TABLE auth_sessions ("
                     " token_digest BLOB PRIMARY KEY,"
                     " uid TEXT NOT NULL REFERENCES auth_accounts(uid) ON DELETE CASCADE,"
                     " created_at INTEGER NOT NULL,"
                     " auth_time INTEGER NOT NULL)");
                exec("CREATE INDEX auth_sessions_uid ON auth_sessions(uid)");
                exec("CREATE TABLE auth_action_codes ("
                     " code_digest BLOB PRIMARY KEY,"
                     " uid TEXT NOT NULL REFERENCES auth_accounts(uid) ON DELETE CASCADE,"
                     " email TEXT NOT NULL,"
                     " mode TEXT NOT NULL,"
                     " expires_at INTEGER NOT NULL,"
                     " used_at INTEGER)");
                exec("CREATE INDEX auth_action_codes_uid ON auth_action_codes(uid)");
                exec("CREATE TABLE auth_sign_in_failures (email TEXT NOT NULL, at INTEGER NOT NULL)");
                exec("CREATE INDEX auth_sign_in_failures_email ON auth_sign_in_failures(email, at)");
                exec("CREATE TABLE auth_email_actions (email TEXT PRIMARY KEY, last_sent_at INTEGER NOT NULL)");
            }
            Statement write(m_db, "INSERT OR REPLACE INTO auth_meta (key, value) VALUES ('schema_version', ?)");
            write.bind(1, qint64(kSchemaVersion)).run();
            return true;
        });
    }

    QString m_path;
    sqlite3 *m_db = nullptr;
};

namespace {


std::optional<AuthUser> findAccount(sqlite3 *db, const char *where, const QString &value)
{
    Statement query(db, (QByteArray("SELECT ") + kAccountColumns + " FROM auth_accounts WHERE " + where).constData());
    query.bind(1, value);
    if (!query.step())
        return std::nullopt;
    return readAccount(query);
}

QString passwordHashOf(sqlite3 *db, const QString &uid)
{
    Statement query(db, "SELECT password_hash FROM auth_accounts WHERE uid = ?");
    query.bind(1, uid);
    return query.step() ? query.text(0) : QString();
}

int recentFailures(sqlite3 *db, const QString &email, qint64 now)
{
    Statement prune(db, "DELETE FROM auth_sign_in_failures WHERE at <= ?");
    prune.bind(1, now - AuthAccountStore::kFailureWindowMicros).run();
    Statement count(db, "SELECT COUNT(*) FROM auth_sign_in_failures WHERE email = ? AND at > ?");
    count.bind(1, email).bind(2, now - AuthAccountStore::kFailureWindowMicros);
    count.step();
    return int(count.integer(0));
}

void recordFailure(sqlite3 *db, const QString &email, qint64 now)
{
    Statement insert(db, "INSERT INTO auth_sign_in_failures (email, at) VALUES (?, ?)");
    insert.bind(1, email).bind(2, now).run();
}

void openSession(sqlite3 *db, const QByteArray &digest, const QString &uid, qint64 now)
{
    Statement insert(db, "INSERT INTO auth_sessions (token_digest, uid, created_at, auth_time) VALUES (?, ?, ?, ?)");
    insert.bind(1, digest).bind(2, uid).bind(3, now).bind(4, now).run();
}

// The valid, unused code of a digest, or the failure that says why there is none.
AuthActionRecord validActionCode(sqlite3 *db, const QByteArray &digest, qint64 now)
{
    Statement query(db, "SELECT mode, uid, email, expires_at, used_at FROM auth_action_codes WHERE code_digest = ?");
    query.bind(1, digest);
    if (!query.step() || !query.isNull(4))
        throw AuthException(AuthException::kInvalidActionCode);
    if (query.integer(3) <= now)
        throw AuthException(AuthException::kExpiredActionCode);
    return {query.text(0), query.text(1), query.text(2)};
}

void useActionCode(sqlite3 *db, const QByteArray &digest, qint64 now)
{
    Statement update(db, "UPDATE auth_action_codes SET used_at = ? WHERE code_digest = ?");
    update.bind(1, now).bind(2, digest).run();
}

} // namespace

AuthAccountStore::AuthAccountStore(QString databasePath, PasswordHasher::Limits limits)
    : m_databasePath(std::move(databasePath)), m_hasher(limits),
      m_connection(std::make_unique<Connection>(m_databasePath))
{
    // One thread keeps the operations in call order and the connection to one user at a time.
    m_worker.setMaxThreadCount(1);
}

AuthAccountStore::~AuthAccountStore()
{
    m_worker.waitForDone();
}

template <typename Result, typename Work> QCoro::Task<Result> AuthAccountStore::onWorker(Work work)
{
    auto future = QtConcurrent::run(&m_worker, [this, work = std::move(work)]() {
        Outcome<Result> result;
        try {
            result.value = work(*m_connection);
        } catch (const AuthException &error) {
            result.error = error.code();
        } catch (const std::exception &error) {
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
    return onWorker<AuthUser>([this, email, password, sessionDigest, now](Connection &connection) {
        sqlite3 *db = connection.db();
        if (findAccount(db, "email = ?", email))
            throw AuthException(AuthException::kEmailAlreadyInUse);
        const QString hash = m_hasher.hash(password);
        return connection.transaction([&] {
            // Checked again inside the transaction: another process may have taken the address.
            if (findAccount(db, "email = ?", email))
                throw AuthException(AuthException::kEmailAlreadyInUse);
            AuthUser user{auth_secrets::newUid(), email, false, false, now, std::nullopt};
            if (!sessionDigest.isEmpty())
                user.lastSignInTime = now;
            Statement insert(db, "INSERT INTO auth_accounts (uid, email, password_hash, email_verified, disabled,"
                                 " created_at, last_sign_in_at) VALUES (?, ?, ?, 0, 0, ?, ?)");
            insert.bind(1, user.uid).bind(2, email).bind(3, hash).bind(4, now);
            if (user.lastSignInTime)
                insert.bind(5, *user.lastSignInTime);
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
    return onWorker<AuthUser>([this, email, password, sessionDigest, now](Connection &connection) {
        sqlite3 *db = connection.db();
        if (recentFailures(db, email, now) >= kMaxFailedSignIns)
            throw AuthException(AuthException::kTooManyRequests);
        const std::optional<AuthUser> account = findAccount(db, "email = ?", email);
        if (!account) {
            recordFailure(db, email, now);
            throw AuthException(AuthException::kUserNotFound);
        }
        if (!m_hasher.verify(passwordHashOf(db, account->uid), password)) {
            recordFailure(db, email, now);
            throw AuthException(AuthException::kWrongPassword);
        }
        if (account->disabled)
            throw AuthException(AuthException::kUserDisabled);
        return connection.transaction([&] {
            Statement clear(db, "DELETE FROM auth_sign_in_failures WHERE email = ?");
            clear.bind(1, email).run();
            Statement update(db, "UPDATE auth_accounts SET last_sign_in_at = ? WHERE uid = ?");
            update.bind(1, now).bind(2, account->uid).run();
            openSession(db, sessionDigest, account->uid, now);
            AuthUser user = *account;
            user.lastSignInTime = now;
            return user;
        });
    });
}

QCoro::Task<AuthSessionRecord> AuthAccountStore::reauthenticate(QString uid, QString email, QString password,
                                                                QByteArray sessionDigest, qint64 now)
{
    return onWorker<AuthSessionRecord>([this, uid, email, password, sessionDigest, now](Connection &connection) {
        sqlite3 *db = connection.db();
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
        Statement update(db, "UPDATE auth_sessions SET auth_time = ? WHERE token_digest = ? AND uid = ?");
        update.bind(1, now).bind(2, sessionDigest).bind(3, uid).run();
        if (sqlite3_changes(db) == 0)
            throw AuthException(AuthException::kNoCurrentUser);
        Statement clear(db, "DELETE FROM auth_sign_in_failures WHERE email = ?");
        clear.bind(1, email).run();
        return AuthSessionRecord{*account, now};
    });
}

QCoro::Task<std::optional<AuthSessionRecord>> AuthAccountStore::session(QByteArray sessionDigest)
{
    return onWorker<std::optional<AuthSessionRecord>>([sessionDigest](Connection &connection) {
        Statement query(connection.db(),
                        "SELECT a.uid, a.email, a.email_verified, a.disabled, a.created_at, a.last_sign_in_at,"
                        " s.auth_time FROM auth_sessions s JOIN auth_accounts a ON a.uid = s.uid"
                        " WHERE s.token_digest = ?");
        query.bind(1, sessionDigest);
        if (!query.step())
            return std::optional<AuthSessionRecord>();
        return std::optional<AuthSessionRecord>(AuthSessionRecord{readAccount(query), query.integer(6)});
    });
}

QCoro::Task<void> AuthAccountStore::endSession(QByteArray sessionDigest)
{
    auto task = onWorker<bool>([sessionDigest](Connection &connection) {
        Statement remove(connection.db(), "DELETE FROM auth_sessions WHERE token_digest = ?");
        remove.bind(1, sessionDigest).run();
        return true;
    });
    co_await std::move(task);
}

QCoro::Task<std::optional<AuthUser>> AuthAccountStore::account(QString uid)
{
    return onWorker<std::optional<AuthUser>>(
        [uid](Connection &connection) { return findAccount(connection.db(), "uid = ?", uid); });
}

QCoro::Task<std::optional<AuthUser>> AuthAccountStore::accountByEmail(QString email)
{
    return onWorker<std::optional<AuthUser>>(
        [email](Connection &connection) { return findAccount(connection.db(), "email = ?", email); });
}

QCoro::Task<void> AuthAccountStore::updatePassword(QString uid, QString password, QByteArray keptSessionDigest)
{
    auto task = onWorker<bool>([this, uid, password, keptSessionDigest](Connection &connection) {
        const QString hash = m_hasher.hash(password);
        sqlite3 *db = connection.db();
        return connection.transaction([&] {
            Statement update(db, "UPDATE auth_accounts SET password_hash = ? WHERE uid = ?");
            update.bind(1, hash).bind(2, uid).run();
            if (sqlite3_changes(db) == 0)
                throw AuthException(AuthException::kUserNotFound);
            // Whoever knew the old password loses the sessions it opened.
            Statement others(db, "DELETE FROM auth_sessions WHERE uid = ? AND token_digest != ?");
            others.bind(1, uid).bind(2, keptSessionDigest).run();
            return true;
        });
    });
    co_await std::move(task);
}

QCoro::Task<void> AuthAccountStore::deleteAccount(QString uid)
{
    auto task = onWorker<bool>([uid](Connection &connection) {
        sqlite3 *db = connection.db();
        return connection.transaction([&] {
            const std::optional<AuthUser> account = findAccount(db, "uid = ?", uid);
            if (!account)
                throw AuthException(AuthException::kUserNotFound);
            for (const char *sql : {"DELETE FROM auth_sessions WHERE uid = ?", "DELETE FROM auth_action_codes WHERE uid = ?",
                                    "DELETE FROM auth_accounts WHERE uid = ?"}) {
                Statement remove(db, sql);
                remove.bind(1, uid).run();
            }
            Statement failures(db, "DELETE FROM auth_sign_in_failures WHERE email = ?");
            failures.bind(1, account->email).run();
            return true;
        });
    });
    co_await std::move(task);
}

QCoro::Task<void> AuthAccountStore::setAccountDisabled(QString uid, bool disabled)
{
    auto task = onWorker<bool>([uid, disabled](Connection &connection) {
        sqlite3 *db = connection.db();
        return connection.transaction([&] {
            Statement update(db, "UPDATE auth_accounts SET disabled = ? WHERE uid = ?");
            update.bind(1, qint64(disabled ? 1 : 0)).bind(2, uid).run();
            if (sqlite3_changes(db) == 0)
                throw AuthException(AuthException::kUserNotFound);
            if (disabled) {
                Statement sessions(db, "DELETE FROM auth_sessions WHERE uid = ?");
                sessions.bind(1, uid).run();
            }
            return true;
        });
    });
    co_await std::move(task);
}

QCoro::Task<std::optional<AuthUser>> AuthAccountStore::issueActionCode(QString email, QString mode,
                                                                       QByteArray codeDigest, qint64 now)
{
    return onWorker<std::optional<AuthUser>>([email, mode, codeDigest, now](Connection &connection) {
        sqlite3 *db = connection.db();
        return connection.transaction([&] {
            // The slot belongs to the address, known or not, so that the answer for an unknown
            // address looks exactly like the answer for a known one.
            Statement last(db, "SELECT last_sent_at FROM auth_email_actions WHERE email = ?");
            last.bind(1, email);
            if (last.step() && now - last.integer(0) < kEmailActionIntervalMicros)
                throw AuthException(AuthException::kTooManyRequests);
            Statement claim(db, "INSERT OR REPLACE INTO auth_email_actions (email, last_sent_at) VALUES (?, ?)");
            claim.bind(1, email).bind(2, now).run();

            const std::optional<AuthUser> account = findAccount(db, "email = ?", email);
            if (!account)
                return account;
            Statement prune(db, "DELETE FROM auth_action_codes WHERE expires_at <= ? OR used_at IS NOT NULL");
            prune.bind(1, now).run();
            Statement insert(db, "INSERT INTO auth_action_codes (code_digest, uid, email, mode, expires_at)"
                                 " VALUES (?, ?, ?, ?, ?)");
            insert.bind(1, codeDigest).bind(2, account->uid).bind(3, email).bind(4, mode).bind(
                5, now + kActionCodeLifetimeMicros);
            insert.run();
            return account;
        });
    });
}

QCoro::Task<AuthActionRecord> AuthAccountStore::checkActionCode(QByteArray codeDigest, qint64 now)
{
    return onWorker<AuthActionRecord>(
        [codeDigest, now](Connection &connection) { return validActionCode(connection.db(), codeDigest, now); });
}

QCoro::Task<AuthActionRecord> AuthAccountStore::applyVerifyEmailCode(QByteArray codeDigest, qint64 now)
{
    return onWorker<AuthActionRecord>([codeDigest, now](Connection &connection) {
        sqlite3 *db = connection.db();
        return connection.transaction([&] {
            const AuthActionRecord action = validActionCode(db, codeDigest, now);
            if (action.mode != QLatin1String(AuthActionLink::kVerifyEmail))
                throw AuthException(AuthException::kInvalidActionCode);
            useActionCode(db, codeDigest, now);
            // Only the address the code was sent to is verified: not a later one.
            Statement update(db, "UPDATE auth_accounts SET email_verified = 1 WHERE uid = ? AND email = ?");
            update.bind(1, action.uid).bind(2, action.email).run();
            if (sqlite3_changes(db) == 0)
                throw AuthException(AuthException::kInvalidActionCode);
            return action;
        });
    });
}

QCoro::Task<AuthActionRecord> AuthAccountStore::confirmPasswordReset(QByteArray codeDigest, QString newPassword,
                                                                    qint64 now)
{
    return onWorker<AuthActionRecord>([this, codeDigest, newPassword, now](Connection &connection) {
        sqlite3 *db = connection.db();
        {
            const AuthActionRecord first = validActionCode(db, codeDigest, now);
            if (first.mode != QLatin1String(AuthActionLink::kResetPassword))
                throw AuthException(AuthException::kInvalidActionCode);
        }
        const QString hash = m_hasher.hash(newPassword);
        return connection.transaction([&] {
            const AuthActionRecord action = validActionCode(db, codeDigest, now);
            useActionCode(db, codeDigest, now);
            Statement update(db, "UPDATE auth_accounts SET password_hash = ? WHERE uid = ?");
            update.bind(1, hash).bind(2, action.uid).run();
            if (sqlite3_changes(db) == 0)
                throw AuthException(AuthException::kUserNotFound);
            for (const char *sql : {"DELETE FROM auth_sessions WHERE uid = ?",
                                    "UPDATE auth_action_codes SET used_at = 0 WHERE uid = ? AND mode = 'resetPassword'"
                                    " AND used_at IS NULL"}) {
                Statement statement(db, sql);
                statement.bind(1, action.uid).run();
            }
            Statement failures(db, "DELETE FROM auth_sign_in_failures WHERE email = ?");
            failures.bind(1, action.email).run();
            return action;
        });
    });
}

} // namespace quorvalin
