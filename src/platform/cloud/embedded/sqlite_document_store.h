#pragma once

#include "platform/cloud/cloud_caller_account.h"
#include "platform/cloud/embedded/stored_key_names.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct sqlite3_stmt;

namespace quorvalin {

class CommitLedger;
class SqliteConnection;
class SqliteReadTransaction;
class TriggerEventTable;

// One SQLite connection to the document file, with its prepared statements kept for reuse.
// Not thread-safe: one thread at a time uses it. Failures are CloudException: "unavailable" when
// the file is busy or cannot be opened, "failed-precondition" for a damaged file or one written
// by a newer schema, "resource-exhausted" for a full disk, "internal" otherwise.
class SqliteDocumentStore {
public:
    static constexpr int kSchemaVersion = 2;

    struct Row {
        const char *data;
        int size;
        qint64 createTime;
        qint64 updateTime;
    };

    // Opens the file (creating it), switches it to WAL with full synchronisation and, with
    // migrate, brings the schema to the current version.
    SqliteDocumentStore(const QString &filePath, bool migrate);
    ~SqliteDocumentStore();
    SqliteDocumentStore(const SqliteDocumentStore &) = delete;
    SqliteDocumentStore &operator=(const SqliteDocumentStore &) = delete;

    // Calls visit with the row (valid during the call only); false when there is none.
    bool read(const QByteArray &collection, const QByteArray &id, const std::function<void(const Row &)> &visit);
    std::optional<qint64> updateTime(const QByteArray &collection, const QByteArray &id);
    // Whether the document or anything in its subcollections exists.
    bool hasDocumentsUnder(const QByteArray &collection, const QByteArray &id);
    // The keys (collection, id) of the document, when it exists, and of every document in its
    // subcollections at any depth. A range on the stored collection texts: ids may hold any
    // character, "_" and "%" included, which a LIKE pattern would take as wildcards.
    std::vector<std::pair<QByteArray, QByteArray>> documentsUnder(const QByteArray &collection, const QByteArray &id);
    // The account whose session has that token digest, when the session is open and the account
    // neither disabled nor deleted. Reads the sign-in tables that the account store keeps in the
    // same file; before they exist no session is open.
    std::optional<QString> sessionUid(const QByteArray &sessionDigest);
    // The e-mail and verified state of an account that is neither disabled nor deleted, from the
    // same sign-in tables.
    std::optional<CloudCallerAccount> account(const QString &uid);
    // Every document of one collection.
    void scan(const QByteArray &collection, const std::function<void(const char *id, int idSize, const Row &)> &visit);

    void put(const QByteArray &collection, const QByteArray &id, const QByteArray &data, qint64 createTime, qint64 updateTime);
    void erase(const QByteArray &collection, const QByteArray &id);

    void beginImmediate();
    void commit();
    void rollback();
    // The reads of one request in one read transaction, until the value goes.
    [[nodiscard]] SqliteReadTransaction readTransaction();

    qint64 lastCommitTime() { return meta("last_commit_time"); }
    void setLastCommitTime(qint64 micros) { setMeta("last_commit_time", micros); }
    // Counts the commits of documents by every process; other tables of the file do not move it.
    qint64 commitCount() { return meta("commit_count"); }
    void setCommitCount(qint64 count) { setMeta("commit_count", count); }
    // The check value of the secret key the file's secrets are sealed with; 0 before the first open.
    qint64 secretKeyCheck() { return meta("secret_key_check"); }
    void setSecretKeyCheck(qint64 check) { setMeta("secret_key_check", check); }
    // The realm counters and commit journal, and the trigger outbox, on this connection.
    CommitLedger &ledger() { return *m_ledger; }
    TriggerEventTable &triggerEvents() { return *m_triggerEvents; }
    // Key texts for decoding what this connection reads.
    StoredKeyNames &keyNames() { return m_keyNames; }
    // Changes whenever another connection commits to the file.
    qint64 dataVersion();
    int schemaVersion();
    // "ok" for a sound file.
    QString integrityCheck();

private:
    qint64 meta(const char *key);
    void setMeta(const char *key, qint64 value);

    std::unique_ptr<SqliteConnection> m_connection;
    std::unique_ptr<CommitLedger> m_ledger;
    std::unique_ptr<TriggerEventTable> m_triggerEvents;
    StoredKeyNames m_keyNames;
    // Prepared on first use and kept with the connection: the hot paths reuse them.
    sqlite3_stmt *m_read = nullptr;
    sqlite3_stmt *m_updateTime = nullptr;
    sqlite3_stmt *m_scan = nullptr;
    sqlite3_stmt *m_put = nullptr;
    sqlite3_stmt *m_erase = nullptr;
    sqlite3_stmt *m_metaGet = nullptr;
    sqlite3_stmt *m_metaSet = nullptr;
    sqlite3_stmt *m_dataVersion = nullptr;
    sqlite3_stmt *m_under = nullptr;
    sqlite3_stmt *m_session = nullptr;
    sqlite3_stmt *m_account = nullptr;
};

} // namespace quorvalin
