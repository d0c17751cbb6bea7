#include "platform/cloud/embedded/sqlite_connection.h"

#include "platform/files/private_files.h"

#include <cstdlib>

namespace quorvalin {

SqliteConnection::SqliteConnection(const QString &filePath, SqliteFailureHandler failureHandler, Threading threading)
    : m_failureHandler(failureHandler)
{
    // SQLite gives its journal and WAL files the main file's permissions: a main file for the
    // user alone keeps them private too, whatever the umask. A file that cannot be prepared is
    // left to the open below, which reports it.
    if (!filePath.isEmpty() && filePath != QLatin1String(":memory:"))
        PrivateFiles::prepareFile(filePath);
    const int threadingFlag = threading == Threading::Serialized ? SQLITE_OPEN_FULLMUTEX : SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(filePath.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | threadingFlag, nullptr);
    if (rc != SQLITE_OK) {
        // The handle carries the message even when the open failed; without one, memory ran out.
        const QByteArray detail = m_db ? QByteArray(sqlite3_errmsg(m_db)) : QByteArrayLiteral("out of memory");
        close();
        // Whatever stopped it, to the stores this is a file that cannot be opened.
        m_failureHandler(SQLITE_CANTOPEN, "cannot open the database file", detail.constData());
        std::abort();
    }
    try {
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=FULL");
        // Prepared now, so that a rollback while a failure unwinds has nothing left to fail.
        cached(m_begin, "BEGIN IMMEDIATE");
        cached(m_beginRead, "BEGIN");
        cached(m_commit, "COMMIT");
        cached(m_rollback, "ROLLBACK");
    } catch (...) {
        close();
        throw;
    }
}

SqliteConnection::~SqliteConnection()
{
    close();
}

void SqliteConnection::close()
{
    for (sqlite3_stmt *statement : m_cached)
        sqlite3_finalize(statement);
    m_cached.clear();
    // A statement still open elsewhere keeps the connection until it is finalized.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteConnection::fail(int resultCode, const char *what) const
{
    m_failureHandler(resultCode & 0xff, what, sqlite3_errmsg(m_db));
    // A handler that returns breaks its contract: there is no way on from here.
    std::abort();
}

void SqliteConnection::execute(const char *sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        fail(rc, sql);
}

SqliteStatement SqliteConnection::prepare(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(rc, sql);
    }
    return SqliteStatement(*this, statement, SqliteStatement::Ownership::Owned);
}

sqlite3_stmt *SqliteConnection::preparePersistent(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        fail(rc, "prepare");
    }
    m_cached.push_back(statement);
    return statement;
}

bool SqliteConnection::beginRead()
{
    if (!sqlite3_get_autocommit(m_db))
        return false;
    // Deferred: the first read takes the snapshot that it and the reads after it see.
    SqliteStatement statement = cached(m_beginRead, "BEGIN");
    statement.run("begin reading");
    return true;
}

void SqliteConnection::beginImmediate()
{
    SqliteStatement statement = cached(m_begin, "BEGIN IMMEDIATE");
    statement.run("begin");
}

void SqliteConnection::commit()
{
    SqliteStatement statement = cached(m_commit, "COMMIT");
    statement.run("commit");
}

void SqliteConnection::rollback()
{
    if (sqlite3_get_autocommit(m_db))
        return;
    sqlite3_step(m_rollback);
    sqlite3_reset(m_rollback);
}

int SqliteConnection::changes() const
{
    return sqlite3_changes(m_db);
}

bool SqliteConnection::hasTable(const char *name)
{
    const QByteArray table(name);
    SqliteStatement query = prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
    query.bindText(1, table);
    return query.step();
}

int SqliteConnection::schemaVersion(const char *metaTable)
{
    // Before its store's first migration the table is missing: another store may have made the
    // file, with only its own tables.
    if (!hasTable(metaTable))
        return 0;
    const QByteArray sql = QByteArrayLiteral("SELECT value FROM ") + metaTable + " WHERE key = 'schema_version'";
    SqliteStatement query = prepare(sql.constData());
    return query.step("schema version") ? int(query.integer(0)) : 0;
}

void SqliteConnection::migrate(const SqliteSchema &schema)
{
    transaction([&] {
        execute(schema.createMetaTable);
        schema.upgrade(schemaVersion(schema.metaTable));
        const QByteArray sql = QByteArrayLiteral("INSERT OR REPLACE INTO ") + schema.metaTable
            + " (key, value) VALUES ('schema_version', ?1)";
        SqliteStatement write = prepare(sql.constData());
        write.bindInteger(1, schema.version).run("write schema version");
        return true;
    });
}

} // namespace quorvalin
