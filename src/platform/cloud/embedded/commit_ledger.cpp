/*
 * Hands out each realm's commit numbers and journals commits so that a repeated id can be found.
 * No method begins or ends a transaction, so the counter and the journal row stand or are undone
 * together with the caller's writes.
 */
#include "platform/cloud/embedded/commit_ledger.h"

#include "platform/cloud/embedded/sqlite_connection.h"

namespace quorvalin {

CommitLedger::CommitLedger(SqliteConnection &connection) : m_connection(connection) {}

bool CommitLedger::contains(const QString &commitId)
{
    SqliteStatement statement = m_connection.cached(m_contains, "SELECT 1 FROM cloud_commits WHERE commit_id = ?1 LIMIT 1");
    statement.bindText(1, commitId);
    return statement.step("look up commit id");
}

qint64 CommitLedger::takeSequence(const QString &realm, const QString &commitId, qint64 commitTime)
{
    // A new realm gets its row with 1; for a known one the conflict clause adds one. RETURNING
    // gives the resulting number in both cases, with no separate read.
    SqliteStatement next = m_connection.cached(m_next, "INSERT INTO cloud_realms (realm, sequence) VALUES (?1, 1)"
                                                       " ON CONFLICT (realm) DO UPDATE SET sequence = sequence + 1 RETURNING sequence");
    next.bindText(1, realm);
    if (!next.step("take realm sequence"))
        m_connection.fail(SQLITE_DONE, "take realm sequence");
    // Read while the statement still stands on its row, before it is run on.
    const qint64 sequence = next.integer(0);
    next.run("take realm sequence");
    SqliteStatement record = m_connection.cached(m_record, "INSERT INTO cloud_commits (realm, sequence, commit_id, commit_time)"
                                                           " VALUES (?1, ?2, ?3, ?4)");
    record.bindText(1, realm).bindInteger(2, sequence).bindText(3, commitId).bindInteger(4, commitTime);
    record.run("journal commit");
    return sequence;
}

void CommitLedger::forgetBefore(qint64 commitTime)
{
    SqliteStatement statement = m_connection.cached(m_forget, "DELETE FROM cloud_commits WHERE commit_time < ?1");
    statement.bindInteger(1, commitTime);
    statement.run("forget old commits");
}

} // namespace quorvalin
