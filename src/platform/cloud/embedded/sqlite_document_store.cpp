#include "platform/cloud/embedded/sqlite_document_store.h"

#include "platform/cloud/cloud_exception.h"

#include <QStringList>

#include <sqlite3.h>

#include <cstring>

namespace quorvalin {

namespace {
constexpr int kBusyTimeoutMs = 5000;
}

// Resets a cached statement when the scope ends, so the next use starts clean.
class SqliteDocumentStore::Statement {
public:
    explicit Statement(sqlite3_stmt *statement) : m_statement(statement) {}
    ~Statement()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    sqlite3_stmt *get() const { return m_statement; }
    void bind(int index, const QByteArray &text)
    {
        sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()), SQLITE_STATIC);
    }
    void bindBlob(int index, const QByteArray &blob)
    {
        sqlite3_bind_blob(m_statement, index, blob.constData(), int(blob.size()), SQLITE_STATIC);
    }
    void bind(int index, qint64 value) { sqlite3_bind_int64(m_statement, index, value); }

private:
    sqlite3_stmt *m_statement;
};

SqliteDocumentStore::SqliteDocumentStore(const QString &filePath, bool migrateSchema)
{
    const int rc = sqlite3_open_v2(filePath.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw CloudException::unavailable(QStringLiteral("cannot open the database file: ") + message);
    }
    try {
        sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
        sqlite3_extended_result_codes(m_db, 0);
        execute("PRAGMA journal_mode=WAL");
        execute("PRAGMA synchronous=FULL");
        // Collections of thousands of documents are read whole by queries: keep them in memory.
        execute("PRAGMA cache_size=-32768");
        execute("PRAGMA mmap_size=268435456");
        if (migrateSchema)
            migrate();
        else if (schemaVersion() != kSchemaVersion)
            throw CloudException::failedPrecondition(QStringLiteral("unexpected schema version"));
    } catch (...) {
        for (sqlite3_stmt *statement : {m_metaGet, m_metaSet})
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

SqliteDocumentStore::~SqliteDocumentStore()
{
    for (sqlite3_stmt *statement : {m_read, m_updateTime, m_scan, m_put, m_erase, m_begin, m_commit, m_rollback,
                                    m_metaGet, m_metaSet, m_dataVersion, m_under, m_session})
        sqlite3_finalize(statement);
    sqlite3_close(m_db);
}

void SqliteDocumentStore::fail(int rc, const char *what) const
{
    const QString message = QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(m_db));
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
        throw CloudException::unavailable(message);
    case SQLITE_FULL:
        throw CloudException::resourceExhausted(message);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        throw CloudException::failedPrecondition(message);
    default:
        throw CloudException::internal(message);
    }
}

void SqliteDocumentStore::execute(const char *sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    if (rc != SQLITE_OK)
        fail(rc, sql);
}

sqlite3_stmt *SqliteDocumentStore::prepare(sqlite3_stmt *&slot, const char *sql)
{
    if (!slot) {
        const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr);
        if (rc != SQLITE_OK) {
            slot = nullptr;
            fail(rc, "prepare");
        }
    }
    return slot;
}

int SqliteDocumentStore::schemaVersion()
{
    sqlite3_stmt *probe = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT value FROM cloud_meta WHERE key = 'schema_version'", -1, &probe, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(probe);
        // No meta table yet: a new file (another connection may have made only its own tables).
        if (QString::fromUtf8(sqlite3_errmsg(m_db)).contains(QLatin1String("no such table")))
            return 0;
        fail(rc, "schema version");
    }
    int version = 0;
    rc = sqlite3_step(probe);
    if (rc == SQLITE_ROW)
        version = sqlite3_column_int(probe, 0);
    sqlite3_finalize(probe);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(rc, "schema version");
    return version;
}

void SqliteDocumentStore::migrate()
{
    execute("BEGIN IMMEDIATE");
    try {
        execute("CREATE TABLE IF NOT EXISTS cloud_meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID");
        const int version = schemaVersion();
        if (version > kSchemaVersion)
            throw CloudException::failedPrecondition(QStringLiteral("the database was written by a newer version"));
        if (version < 1) {
            // Documents keyed by their collection path and id: one collection reads as one range.
            execute("CREATE TABLE IF NOT EXISTS cloud_documents ("
                    " collection TEXT NOT NULL, id TEXT NOT NULL, data BLOB NOT NULL,"
                    " create_time INTEGER NOT NULL, update_time INTEGER NOT NULL,"
                    " PRIMARY KEY (collection, id)) WITHOUT ROWID");
            execute("INSERT OR IGNORE INTO cloud_meta (key, value) VALUES ('last_commit_time', 0)");
        }
        // Later versions add their steps here, each guarded by the version it upgrades from.
        execute("INSERT OR REPLACE INTO cloud_meta (key, value) VALUES ('schema_version', 1)");
        execute("COMMIT");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool SqliteDocumentStore::read(const QByteArray &collection, const QByteArray &id, const std::function<void(const Row &)> &visit)
{
    Statement statement(prepare(m_read, "SELECT data, create_time, update_time FROM cloud_documents WHERE collection = ?1 AND id = ?2"));
    statement.bind(1, collection);
    statement.bind(2, id);
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE)
        return false;
    if (rc != SQLITE_ROW)
        fail(rc, "read document");
    sqlite3_stmt *s = statement.get();
    visit(Row{static_cast<const char *>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0), sqlite3_column_int64(s, 1),
              sqlite3_column_int64(s, 2)});
    return true;
}

std::optional<qint64> SqliteDocumentStore::updateTime(const QByteArray &collection, const QByteArray &id)
{
    Statement statement(prepare(m_updateTime, "SELECT update_time FROM cloud_documents WHERE collection = ?1 AND id = ?2"));
    statement.bind(1, collection);
    statement.bind(2, id);
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE)
        return std::nullopt;
    if (rc != SQLITE_ROW)
        fail(rc, "read update time");
    return sqlite3_column_int64(statement.get(), 0);
}

bool SqliteDocumentStore::hasDocumentsUnder(const QByteArray &collection, const QByteArray &id)
{
    // Subcollection paths start with "collection/id/"; '0' follows '/' in byte order.
    const QByteArray prefix = collection + '/' + id + '/';
    QByteArray after = prefix;
    after.back() = '0';
    Statement statement(prepare(m_under, "SELECT 1 FROM cloud_documents WHERE (collection = ?1 AND id = ?2)"
                                         " OR (collection >= ?3 AND collection < ?4) LIMIT 1"));
    statement.bind(1, collection);
    statement.bind(2, id);
    statement.bind(3, prefix);
    statement.bind(4, after);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(rc, "look for documents");
    return rc == SQLITE_ROW;
}

bool SqliteDocumentStore::hasActiveSession(const QByteArray &sessionDigest, const QString &uid)
{
    if (sessionDigest.isEmpty())
        return false;
    if (!m_session) {
        const int rc = sqlite3_prepare_v3(m_db,
                                          "SELECT 1 FROM auth_sessions s JOIN auth_accounts a ON a.uid = s.uid"
                                          " WHERE s.token_digest = ?1 AND s.uid = ?2 AND a.disabled = 0",
                                          -1, SQLITE_PREPARE_PERSISTENT, &m_session, nullptr);
        if (rc != SQLITE_OK) {
            m_session = nullptr;
            if (QString::fromUtf8(sqlite3_errmsg(m_db)).contains(QLatin1String("no such table")))
                return false;
            fail(rc, "prepare");
        }
    }
    const QByteArray uidText = uid.toUtf8(); // bound without a copy
    Statement statement(m_session);
    statement.bindBlob(1, sessionDigest);
    statement.bind(2, uidText);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(rc, "read session");
    return rc == SQLITE_ROW;
}

void SqliteDocumentStore::scan(const QByteArray &collection, const std::function<void(const char *, int, const Row &)> &visit)
{
    Statement statement(prepare(m_scan, "SELECT id, data, create_time, update_time FROM cloud_documents WHERE collection = ?1"));
    statement.bind(1, collection);
    sqlite3_stmt *s = statement.get();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        visit(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)), sqlite3_column_bytes(s, 0),
              Row{static_cast<const char *>(sqlite3_column_blob(s, 1)), sqlite3_column_bytes(s, 1), sqlite3_column_int64(s, 2),
                  sqlite3_column_int64(s, 3)});
    }
    if (rc != SQLITE_DONE)
        fail(rc, "read collection");
}

void SqliteDocumentStore::put(const QByteArray &collection, const QByteArray &id, const QByteArray &data, qint64 createTime,
                              qint64 updateTime)
{
    Statement statement(prepare(m_put, "INSERT OR REPLACE INTO cloud_documents (collection, id, data, create_time, update_time)"
                                       " VALUES (?1, ?2, ?3, ?4, ?5)"));
    statement.bind(1, collection);
    statement.bind(2, id);
    statement.bindBlob(3, data);
    statement.bind(4, createTime);
    statement.bind(5, updateTime);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE)
        fail(rc, "write document");
}

void SqliteDocumentStore::erase(const QByteArray &collection, const QByteArray &id)
{
    Statement statement(prepare(m_erase, "DELETE FROM cloud_documents WHERE collection = ?1 AND id = ?2"));
    statement.bind(1, collection);
    statement.bind(2, id);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE)
        fail(rc, "delete document");
}

void SqliteDocumentStore::beginImmediate()
{
    Statement statement(prepare(m_begin, "BEGIN IMMEDIATE"));
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE)
        fail(rc, "begin");
}

void SqliteDocumentStore::commit()
{
    Statement statement(prepare(m_commit, "COMMIT"));
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE)
        fail(rc, "commit");
}

void SqliteDocumentStore::rollback()
{
    if (sqlite3_get_autocommit(m_db))
        return;
    Statement statement(prepare(m_rollback, "ROLLBACK"));
    sqlite3_step(statement.get());
}

qint64 SqliteDocumentStore::meta(const char *key)
{
    Statement statement(prepare(m_metaGet, "SELECT value FROM cloud_meta WHERE key = ?1"));
    statement.bind(1, QByteArray::fromRawData(key, qsizetype(strlen(key))));
    const int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_DONE)
        return 0;
    if (rc != SQLITE_ROW)
        fail(rc, "read meta");
    return sqlite3_column_int64(statement.get(), 0);
}

void SqliteDocumentStore::setMeta(const char *key, qint64 value)
{
    Statement statement(prepare(m_metaSet, "INSERT OR REPLACE INTO cloud_meta (key, value) VALUES (?1, ?2)"));
    statement.bind(1, QByteArray::fromRawData(key, qsizetype(strlen(key))));
    statement.bind(2, value);
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE)
        fail(rc, "write meta");
}

qint64 SqliteDocumentStore::dataVersion()
{
    Statement statement(prepare(m_dataVersion, "PRAGMA data_version"));
    const int rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW)
        fail(rc, "data version");
    return sqlite3_column_int64(statement.get(), 0);
}

QString SqliteDocumentStore::integrityCheck()
{
    sqlite3_stmt *check = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc != SQLITE_OK)
        fail(rc, "integrity check");
    QStringList lines;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW)
        lines.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(check, 0))));
    sqlite3_finalize(check);
    return lines.join(QLatin1Char('\n'));
}

} // namespace quorvalin
