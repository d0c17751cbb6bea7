/*
 * Keeps cloud documents, commit bookkeeping and small integer settings in one SQLite file, and
 * reads the sign-in tables kept beside them. Construction opens the connection, builds the helpers
 * that share it, then either migrates the schema or insists on the current version. Later calls
 * usually follow one path: a statement kept in a slot of the store is borrowed from the
 * connection, bound, stepped, and reset when it goes out of scope. Rows reach visitors as views
 * into SQLite's memory. A failing SQLite call becomes a CloudException through the handler given
 * to the connection.
 */
#include "platform/cloud/embedded/sqlite_document_store.h"

#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/embedded/commit_ledger.h"
#include "platform/cloud/embedded/sqlite_connection.h"
#include "platform/cloud/embedded/sqlite_read_transaction.h"
#include "platform/cloud/embedded/trigger_event_table.h"

#include <QStringList>

#include <sqlite3.h>

#include <cstring>

namespace quorvalin {

namespace {

// The connection's failure handler, so it must leave by throwing. The message joins the name of
// the failed call and SQLite's own text, as in "write document: database or disk is full".
[[noreturn]] void cloudStorageFailure(int resultCode, const char *what, const char *detail)
{
    const QString message = QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromUtf8(detail);
    // The cases match primary result codes; an extended code such as SQLITE_BUSY_SNAPSHOT, passed
    // on unreduced, would end up as internal.
    switch (resultCode) {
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

// Runs inside the migration's transaction, so a throw here abandons the whole upgrade. The steps
// build on each other: version 0 takes both blocks, version 1 only the second, version 2 neither.
void upgradeSchema(SqliteConnection &connection, int fromVersion)
{
    if (fromVersion > SqliteDocumentStore::kSchemaVersion)
        throw CloudException::failedPrecondition(QStringLiteral("the database was written by a newer version"));
    if (fromVersion < 1) {
        // Documents keyed by their collection path and id: one collection reads as one range.
        connection.execute("CREATE TABLE IF NOT EXISTS cloud_documents ("
                           " collection TEXT NOT NULL, id TEXT NOT NULL, data BLOB NOT NULL,"
                           " create_time INTEGER NOT NULL, update_time INTEGER NOT NULL,"
                           " PRIMARY KEY (collection, id)) WITHOUT ROWID");
        // OR IGNORE leaves a commit time that is already recorded alone. The meta table must exist
        // by now, which is why the migration creates it first.
        connection.execute("INSERT OR IGNORE INTO cloud_meta (key, value) VALUES ('last_commit_time', 0)");
    }
    if (fromVersion < 2) {
        // Commit order and identity: a counter per realm and a day's journal of commit ids.
        connection.execute("CREATE TABLE IF NOT EXISTS cloud_realms (realm TEXT PRIMARY KEY, sequence INTEGER NOT NULL) WITHOUT ROWID");
        connection.execute("CREATE TABLE IF NOT EXISTS cloud_commits ("
                           " realm TEXT NOT NULL, sequence INTEGER NOT NULL, commit_id TEXT NOT NULL, commit_time INTEGER NOT NULL,"
                           " PRIMARY KEY (realm, sequence)) WITHOUT ROWID");
        // The primary key serves lookups by realm and sequence; finding a commit by its id or by
        // its time needs an index of its own.
        connection.execute("CREATE INDEX IF NOT EXISTS cloud_commits_by_id ON cloud_commits (commit_id)");
        connection.execute("CREATE INDEX IF NOT EXISTS cloud_commits_by_time ON cloud_commits (commit_time)");
        // The trigger outbox: one row per trigger and changed document until a run finished.
        connection.execute("CREATE TABLE IF NOT EXISTS cloud_trigger_events ("
                           " id INTEGER PRIMARY KEY AUTOINCREMENT, trigger_name TEXT NOT NULL, path TEXT NOT NULL,"
                           " before BLOB, after BLOB, commit_time INTEGER NOT NULL, realm TEXT NOT NULL, sequence INTEGER NOT NULL,"
                           " failed_runs INTEGER NOT NULL DEFAULT 0, claimed_by TEXT, claimed_until INTEGER NOT NULL DEFAULT 0)");
    }
    // Later versions add their steps here, each guarded by the version it upgrades from.
}

constexpr char kMetaTable[] = "cloud_meta";

} // namespace

// The header declares the connection ahead of the ledger and the trigger table, so it is built
// before them and destroyed after them. Keep that order: both are constructed from a reference to
// it.
SqliteDocumentStore::SqliteDocumentStore(const QString &filePath, bool migrate)
    : m_connection(std::make_unique<SqliteConnection>(filePath, cloudStorageFailure)),
      m_ledger(std::make_unique<CommitLedger>(*m_connection)),
      m_triggerEvents(std::make_unique<TriggerEventTable>(*m_connection))
{
    // Collections of thousands of documents are read whole by queries: keep them in memory.
    m_connection->execute("PRAGMA cache_size=-32768");
    // Lets SQLite map up to 268435456 / 1024 / 1024 = 256 MiB of the file. The negative cache size
    // above counts KiB rather than pages, so -32768 allows 32 MiB.
    m_connection->execute("PRAGMA mmap_size=268435456");
    if (migrate) {
        m_connection->migrate({kMetaTable,
                               "CREATE TABLE IF NOT EXISTS cloud_meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID",
                               kSchemaVersion, [this](int fromVersion) { upgradeSchema(*m_connection, fromVersion); }});
    } else if (schemaVersion() != kSchemaVersion) {
        // Without migrate the version must match exactly: an older file, a newer one and a new
        // one, which reports 0, are all refused.
        throw CloudException::failedPrecondition(QStringLiteral("unexpected schema version"));
    }
}

// Defined here because the header only declares the classes its unique_ptr members point to, and
// deleting them needs the full types.
SqliteDocumentStore::~SqliteDocumentStore() = default;

int SqliteDocumentStore::schemaVersion()
{
    return m_connection->schemaVersion(kMetaTable);
}

// The statement still stands on its row while visit runs, which is what keeps the row's bytes
// valid. So visit must not call read on this store again: it would get the same cached statement,
// and SQLite refuses to bind one that has not been reset.
bool SqliteDocumentStore::read(const QByteArray &collection, const QByteArray &id, const std::function<void(const Row &)> &visit)
{
    SqliteStatement statement =
        m_connection->cached(m_read, "SELECT data, create_time, update_time FROM cloud_documents WHERE collection = ?1 AND id = ?2");
    statement.bindText(1, collection).bindText(2, id);
    if (!statement.step("read document"))
        return false;
    const QByteArrayView data = statement.blob(0);
    visit(Row{data.data(), int(data.size()), statement.integer(1), statement.integer(2)});
    return true;
}

// Answers from the time column alone, so a caller that only compares versions need not decode the
// document.
std::optional<qint64> SqliteDocumentStore::updateTime(const QByteArray &collection, const QByteArray &id)
{
    SqliteStatement statement =
        m_connection->cached(m_updateTime, "SELECT update_time FROM cloud_documents WHERE collection = ?1 AND id = ?2");
    statement.bindText(1, collection).bindText(2, id);
    if (!statement.step("read update time"))
        return std::nullopt;
    return statement.integer(0);
}

bool SqliteDocumentStore::hasDocumentsUnder(const QByteArray &collection, const QByteArray &id)
{
    // Subcollection paths start with "collection/id/"; '0' follows '/' in byte order.
    const QByteArray prefix = collection + '/' + id + '/';
    // Makes the exclusive end of the range. For collection "cities" and id "rome" it runs from
    // "cities/rome/" up to, but not including, "cities/rome0": "cities/rome/streets" is inside,
    // "cities/romeo/streets" is not.
    QByteArray after = prefix;
    after.back() = '0';
    SqliteStatement statement = m_connection->cached(m_under, "SELECT 1 FROM cloud_documents WHERE (collection = ?1 AND id = ?2)"
                                                              " OR (collection >= ?3 AND collection < ?4) LIMIT 1");
    // These are bound without a copy, so prefix and after are declared before the statement and
    // thus outlive it.
    statement.bindText(1, collection).bindText(2, id).bindText(3, prefix).bindText(4, after);
    return statement.step("look for documents");
}

std::vector<std::pair<QByteArray, QByteArray>> SqliteDocumentStore::documentsUnder(const QByteArray &collection, const QByteArray &id)
{
    // The same range as hasDocumentsUnder; rare (server-side deletions), so not kept prepared.
    const QByteArray prefix = collection + '/' + id + '/';
    QByteArray after = prefix;
    after.back() = '0';
    SqliteStatement statement = m_connection->prepare("SELECT collection, id FROM cloud_documents WHERE (collection = ?1 AND id = ?2)"
                                                      " OR (collection >= ?3 AND collection < ?4)");
    statement.bindText(1, collection).bindText(2, id).bindText(3, prefix).bindText(4, after);
    std::vector<std::pair<QByteArray, QByteArray>> keys;
    while (statement.step("list documents")) {
        // The views last only until the next step, so both texts are copied into keys before the
        // loop goes on.
        const QByteArrayView storedCollection = statement.utf8(0);
        const QByteArrayView storedId = statement.utf8(1);
        keys.emplace_back(storedCollection.toByteArray(), storedId.toByteArray());
    }
    return keys;
}

std::optional<QString> SqliteDocumentStore::sessionUid(const QByteArray &sessionDigest)
{
    if (sessionDigest.isEmpty())
        return std::nullopt;
    // Until the account store has made its tables, no session is open.
    if (!m_session && !m_connection->hasTable("auth_sessions"))
        return std::nullopt;
    // The join drops a session whose account row is gone, and the condition one whose account is
    // disabled. Once this statement is prepared, its slot is set and the table lookup above is
    // skipped.
    SqliteStatement statement = m_connection->cached(m_session, "SELECT s.uid FROM auth_sessions s JOIN auth_accounts a ON a.uid = s.uid"
                                                                " WHERE s.token_digest = ?1 AND a.disabled = 0");
    statement.bindBlob(1, sessionDigest);
    if (!statement.step("read session"))
        return std::nullopt;
    return statement.text(0);
}

std::optional<CloudCallerAccount> SqliteDocumentStore::account(const QString &uid)
{
    if (uid.isEmpty())
        return std::nullopt;
    // The same shortcut as in sessionUid: the table is looked for on each call until the statement
    // has been prepared, since preparing it against a missing table would fail.
    if (!m_account && !m_connection->hasTable("auth_accounts"))
        return std::nullopt;
    SqliteStatement statement =
        m_connection->cached(m_account, "SELECT email, email_verified FROM auth_accounts WHERE uid = ?1 AND disabled = 0");
    statement.bindText(1, uid);
    if (!statement.step("read account"))
        return std::nullopt;
    return CloudCallerAccount{statement.text(0), statement.integer(1) != 0};
}

// Visits rows as they are stepped, without collecting them; an empty or unknown collection gives
// no calls. There is no early stop short of an exception, and the query promises no order. Both
// the id and the row are valid only during the call.
void SqliteDocumentStore::scan(const QByteArray &collection, const std::function<void(const char *, int, const Row &)> &visit)
{
    SqliteStatement statement =
        m_connection->cached(m_scan, "SELECT id, data, create_time, update_time FROM cloud_documents WHERE collection = ?1");
    statement.bindText(1, collection);
    while (statement.step("read collection")) {
        const QByteArrayView id = statement.utf8(0);
        const QByteArrayView data = statement.blob(1);
        visit(id.data(), int(id.size()), Row{data.data(), int(data.size()), statement.integer(2), statement.integer(3)});
    }
}

// Replaces the whole row when the key exists, creation time included, so a caller that updates a
// document must pass its old createTime again.
void SqliteDocumentStore::put(const QByteArray &collection, const QByteArray &id, const QByteArray &data, qint64 createTime,
                              qint64 updateTime)
{
    SqliteStatement statement = m_connection->cached(m_put, "INSERT OR REPLACE INTO cloud_documents (collection, id, data, create_time, update_time)"
                                                            " VALUES (?1, ?2, ?3, ?4, ?5)");
    statement.bindText(1, collection).bindText(2, id).bindBlob(3, data).bindInteger(4, createTime).bindInteger(5, updateTime);
    statement.run("write document");
}

// Deleting a document that does not exist changes no row and is not a failure.
void SqliteDocumentStore::erase(const QByteArray &collection, const QByteArray &id)
{
    SqliteStatement statement = m_connection->cached(m_erase, "DELETE FROM cloud_documents WHERE collection = ?1 AND id = ?2");
    statement.bindText(1, collection).bindText(2, id);
    statement.run("delete document");
}

void SqliteDocumentStore::beginImmediate()
{
    m_connection->beginImmediate();
}

// The transaction lasts as long as the returned value, so the caller has to keep it in a variable
// for all its reads.
SqliteReadTransaction SqliteDocumentStore::readTransaction()
{
    return SqliteReadTransaction(*m_connection);
}

void SqliteDocumentStore::commit()
{
    m_connection->commit();
}

void SqliteDocumentStore::rollback()
{
    m_connection->rollback();
}

qint64 SqliteDocumentStore::meta(const char *key)
{
    // Wraps the key without copying it. It is declared before the statement, so the bound bytes
    // outlive the statement's last step.
    const QByteArray keyText = QByteArray::fromRawData(key, qsizetype(strlen(key)));
    SqliteStatement statement = m_connection->cached(m_metaGet, "SELECT value FROM cloud_meta WHERE key = ?1");
    statement.bindText(1, keyText);
    // A key that was never written reads as 0, the same as a stored 0.
    return statement.step("read meta") ? statement.integer(0) : 0;
}

// Creates the key or overwrites its value. Outside a transaction the write commits by itself;
// inside one it stands or falls with the rest.
void SqliteDocumentStore::setMeta(const char *key, qint64 value)
{
    const QByteArray keyText = QByteArray::fromRawData(key, qsizetype(strlen(key)));
    SqliteStatement statement = m_connection->cached(m_metaSet, "INSERT OR REPLACE INTO cloud_meta (key, value) VALUES (?1, ?2)");
    statement.bindText(1, keyText).bindInteger(2, value);
    statement.run("write meta");
}

// The number means something only when compared with an earlier one from this same connection;
// this connection's own commits do not change it.
qint64 SqliteDocumentStore::dataVersion()
{
    SqliteStatement statement = m_connection->cached(m_dataVersion, "PRAGMA data_version");
    if (!statement.step("data version"))
        m_connection->fail(SQLITE_DONE, "data version");
    return statement.integer(0);
}

QString SqliteDocumentStore::integrityCheck()
{
    SqliteStatement check = m_connection->prepare("PRAGMA integrity_check");
    QStringList lines;
    // Only the stepping is guarded; a failure to prepare the check still reaches the caller.
    try {
        while (check.step("integrity check"))
            lines.append(check.text(0));
    } catch (const CloudException &) {
        // A file too damaged to finish the check answers with the lines read so far.
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace quorvalin
