/*
 * Opens the SQLite connection, brings its tables up to date and turns storage failures into one
 * AuthException. open() makes the folder, connects with failure() as the error handler, switches
 * on foreign keys and then migrates through upgradeSchema(). A failure during the migration
 * therefore reaches the caller in the same form as one in a later query.
 */
#include "platform/cloud/auth/auth_storage.h"

#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/embedded/sqlite_connection.h"
#include "platform/files/private_files.h"

#include <QDebug>
#include <QFileInfo>

namespace quorvalin::AuthStorage {

namespace {

// Each block is guarded by the version it leads to, so an older file runs just the steps it lacks:
// version 0 runs both, version 1 only the second, version 2 none. A further change needs a new
// block and a higher kSchemaVersion, because an edit to an existing block does not reach files
// already past it.
void upgradeSchema(SqliteConnection &db, int fromVersion)
{
    if (fromVersion > kSchemaVersion) {
        qDebug() << "Authentication storage was written by a newer version:" << fromVersion;
        throw AuthException(AuthException::kNetworkRequestFailed);
    }
    if (fromVersion < 1) {
        db.execute("CREATE TABLE auth_accounts ("
                   " uid TEXT PRIMARY KEY,"
                   " email TEXT NOT NULL UNIQUE,"
                   " password_hash TEXT NOT NULL,"
                   " email_verified INTEGER NOT NULL DEFAULT 0,"
                   " disabled INTEGER NOT NULL DEFAULT 0,"
                   " created_at INTEGER NOT NULL,"
                   " last_sign_in_at INTEGER)");
        db.execute("CREATE TABLE auth_sessions ("
                   " token_digest BLOB PRIMARY KEY,"
                   " uid TEXT NOT NULL REFERENCES auth_accounts(uid) ON DELETE CASCADE,"
                   " created_at INTEGER NOT NULL,"
                   " auth_time INTEGER NOT NULL)");
        // Serves searches by uid, among them the cascade when an account is deleted.
        db.execute("CREATE INDEX auth_sessions_uid ON auth_sessions(uid)");
        db.execute("CREATE TABLE auth_action_codes ("
                   " code_digest BLOB PRIMARY KEY,"
                   " uid TEXT NOT NULL REFERENCES auth_accounts(uid) ON DELETE CASCADE,"
                   " email TEXT NOT NULL,"
                   " mode TEXT NOT NULL,"
                   " expires_at INTEGER NOT NULL,"
                   " used_at INTEGER)");
        db.execute("CREATE INDEX auth_action_codes_uid ON auth_action_codes(uid)");
        // There is no key, so one address can have many failures; the index serves searches by
        // address and time.
        db.execute("CREATE TABLE auth_sign_in_failures (email TEXT NOT NULL, at INTEGER NOT NULL)");
        db.execute("CREATE INDEX auth_sign_in_failures_email ON auth_sign_in_failures(email, at)");
        // One row per address, which the INSERT OR REPLACE in claimMailSlot() relies on.
        db.execute("CREATE TABLE auth_email_actions (email TEXT PRIMARY KEY, last_sent_at INTEGER NOT NULL)");
    }
    if (fromVersion < 2) {
        // No reference to the account: the row must outlive a deleted account.
        db.execute("CREATE TABLE auth_ended_sessions (token_digest BLOB PRIMARY KEY, uid TEXT NOT NULL)");
    }
}

} // namespace

std::unique_ptr<SqliteConnection> open(const QString &path)
{
    // SQLite creates a missing file but not a missing folder.
    PrivateFiles::makeFolder(QFileInfo(path).absolutePath());
    auto db = std::make_unique<SqliteConnection>(path, failure, SqliteConnection::Threading::Serialized);
    db->execute("PRAGMA foreign_keys=ON");
    db->migrate({"auth_meta", "CREATE TABLE IF NOT EXISTS auth_meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                 kSchemaVersion, [&db](int fromVersion) { upgradeSchema(*db, fromVersion); }});
    return db;
}

void failure(int, const char *what, const char *detail)
{
    qDebug() << "Authentication storage failed:" << what << detail;
    throw AuthException(AuthException::kNetworkRequestFailed);
}

} // namespace quorvalin::AuthStorage
