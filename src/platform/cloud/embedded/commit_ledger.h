#pragma once

#include <QString>
#include <QtGlobal>

struct sqlite3_stmt;

namespace quorvalin {

class SqliteConnection;

// The order and identity of commits, kept in the document file and written inside each commit's
// own transaction, so that SQLite's write lock orders them across processes: one counter per
// realm (cloud_realms), and a journal of the commits of the last day (cloud_commits: realm,
// sequence, commit id, commit time), by which a resent commit is recognised. Used on the writer
// thread only, inside a write transaction.
class CommitLedger {
public:
    // A commit id is remembered this long after its commit time; a resend after that applies again.
    static constexpr qint64 kRetentionMicros = qint64(24) * 3600 * 1000000;

    explicit CommitLedger(SqliteConnection &connection);
    CommitLedger(const CommitLedger &) = delete;
    CommitLedger &operator=(const CommitLedger &) = delete;

    // Whether a commit of that id is in the journal.
    bool contains(const QString &commitId);
    // Takes the realm's next sequence number (1 for a realm never written) and journals the
    // commit under it.
    qint64 takeSequence(const QString &realm, const QString &commitId, qint64 commitTime);
    // Forgets journal entries of commits before that time.
    void forgetBefore(qint64 commitTime);

private:
    SqliteConnection &m_connection;
    sqlite3_stmt *m_contains = nullptr;
    sqlite3_stmt *m_next = nullptr;
    sqlite3_stmt *m_record = nullptr;
    sqlite3_stmt *m_forget = nullptr;
};

} // namespace quorvalin
