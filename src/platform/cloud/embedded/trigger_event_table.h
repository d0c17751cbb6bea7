#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct sqlite3_stmt;

namespace quorvalin {

class SqliteConnection;

// The trigger outbox in the document file (cloud_trigger_events): one row per trigger and changed
// document, added in the commit's own transaction and deleted once a run of the handler finished.
// Documents are kept in their stored form, secrets sealed. A row is claimed by one instance until
// a time (a lease); a row nobody claims waits until its claimed_until. Used on the writer thread.
class TriggerEventTable {
public:
    struct Candidate {
        qint64 id = 0;
        QString triggerName;
        QString path;
        QString claimedBy; // empty: nobody
        qint64 claimedUntil = 0;
    };
    struct Stored {
        std::optional<QByteArray> before;
        std::optional<QByteArray> after;
        qint64 commitTime = 0;
        QString realm;
        qint64 sequence = 0;
        int failedRuns = 0;
    };

    explicit TriggerEventTable(SqliteConnection &connection);
    TriggerEventTable(const TriggerEventTable &) = delete;
    TriggerEventTable &operator=(const TriggerEventTable &) = delete;

    // Adds a row claimed by claimant until then (nobody's, waiting until then, for an empty
    // claimant); answers its id.
    qint64 add(const QString &triggerName, const QString &path, const QByteArray *before, const QByteArray *after, qint64 commitTime,
               const QString &realm, qint64 sequence, const QString &claimant, qint64 claimedUntil);
    // The rows of the named triggers (a JSON array of names) that claimant does not hold, oldest first.
    std::vector<Candidate> candidates(const QByteArray &triggerNamesJson, const QString &claimant);
    // The trigger names of rows that are not among those.
    QStringList otherTriggerNames(const QByteArray &triggerNamesJson);
    std::optional<Stored> read(qint64 id);
    void claim(qint64 id, const QString &claimant, qint64 until);
    void remove(qint64 id);
    // A failed run: the claim ends, the row waits until retryAt. Does nothing when another
    // instance took the row over meanwhile.
    void postpone(qint64 id, const QString &claimant, qint64 retryAt);
    // Extends every claim of the claimant.
    void renew(const QString &claimant, qint64 until);

private:
    SqliteConnection &m_connection;
    sqlite3_stmt *m_add = nullptr;
    sqlite3_stmt *m_candidates = nullptr;
    sqlite3_stmt *m_others = nullptr;
    sqlite3_stmt *m_read = nullptr;
    sqlite3_stmt *m_claim = nullptr;
    sqlite3_stmt *m_remove = nullptr;
    sqlite3_stmt *m_postpone = nullptr;
    sqlite3_stmt *m_renew = nullptr;
};

} // namespace quorvalin
