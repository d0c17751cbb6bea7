#pragma once

#include "platform/cloud/embedded/sqlite_statement.h"

#include <QString>

#include <functional>
#include <vector>

namespace quorvalin {

// Turns a failed SQLite call into the caller's own exception; it must throw. resultCode is the
// primary SQLite result code, what names the call that failed, detail is SQLite's message.
using SqliteFailureHandler = void (*)(int resultCode, const char *what, const char *detail);

// The schema one store keeps in the shared file, versioned in a meta table of its own (the
// file's user_version would be shared by every store).
struct SqliteSchema {
    // The table with the 'schema_version' row.
    const char *metaTable;
    // Its CREATE TABLE IF NOT EXISTS statement.
    const char *createMetaTable;
    int version;
    // Called inside the migration's transaction with the version found (0 for a new file), also
    // when it is newer than version: refusing such a file is the store's call, by throwing.
    std::function<void(int fromVersion)> upgrade;
};

// One connection to an SQLite file, opened (created when missing) with a busy timeout, in WAL
// mode with full synchronisation, so that an acknowledged commit survives a crash. Every failure
// goes to the failure handler given at open, so that each store speaks in its own exceptions
// without catching around its calls. Not thread-safe unless opened Serialized: one thread at a
// time uses it.
class SqliteConnection {
public:
    enum class Threading { OneThreadAtATime, Serialized };
    static constexpr int kBusyTimeoutMs = 5000;

    SqliteConnection(const QString &filePath, SqliteFailureHandler failureHandler,
                     Threading threading = Threading::OneThreadAtATime);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    [[noreturn]] void fail(int resultCode, const char *what) const;
    void execute(const char *sql);

    // A statement finalized when it goes out of scope: for calls made now and then.
    SqliteStatement prepare(const char *sql);
    // The statement kept in slot, prepared on first use and finalized when the connection closes;
    // when the returned statement goes out of scope it is reset and its bindings cleared. For
    // the calls a store makes again and again.
    SqliteStatement cached(sqlite3_stmt *&slot, const char *sql);

    // Opens a deferred read transaction, unless a transaction is open already: then it does
    // nothing and answers false. See SqliteReadTransaction.
    bool beginRead();
    void beginImmediate();
    void commit();
    // Does nothing outside a transaction, and never fails: it runs while a failure unwinds.
    void rollback();
    // Runs work inside one write transaction: all of it or nothing.
    template <typename Work> auto transaction(Work work)
    {
        beginImmediate();
        try {
            auto result = work();
            commit();
            return result;
        } catch (...) {
            rollback();
            throw;
        }
    }

    // The rows the last insert, update or delete changed.
    int changes() const;
    bool hasTable(const char *name);

    // The version recorded in the meta table; 0 when there is none yet.
    int schemaVersion(const char *metaTable);
    // Creates the meta table when missing and brings the schema to its version, in one write
    // transaction.
    void migrate(const SqliteSchema &schema);

private:
    sqlite3_stmt *preparePersistent(const char *sql);
    void close();

    sqlite3 *m_db = nullptr;
    SqliteFailureHandler m_failureHandler;
    // Every cached statement, finalized at close.
    std::vector<sqlite3_stmt *> m_cached;
    sqlite3_stmt *m_begin = nullptr;
    sqlite3_stmt *m_beginRead = nullptr;
    sqlite3_stmt *m_commit = nullptr;
    sqlite3_stmt *m_rollback = nullptr;
};

inline SqliteStatement SqliteConnection::cached(sqlite3_stmt *&slot, const char *sql)
{
    if (!slot)
        slot = preparePersistent(sql);
    return SqliteStatement(*this, slot, SqliteStatement::Ownership::Cached);
}

} // namespace quorvalin
