/*
 * Runs the SQL on the rows of cloud_trigger_events, with one cached statement per operation. A row
 * is added, listed as a candidate, claimed and read, and then either removed or postponed for
 * another run; claimed_by and claimed_until together hold its state between these steps. No method
 * opens a transaction, so a caller that needs several steps to be atomic must wrap them in one.
 */
#include "platform/cloud/embedded/trigger_event_table.h"

#include "platform/cloud/embedded/sqlite_connection.h"

namespace quorvalin {

namespace {

// Keeps NULL (no document) apart from an empty blob. The bytes are copied because SQLite's column
// memory does not outlive the current row.
std::optional<QByteArray> optionalBlob(const SqliteStatement &statement, int column)
{
    if (statement.isNull(column))
        return std::nullopt;
    const QByteArrayView bytes = statement.blob(column);
    return QByteArray(bytes.data(), bytes.size());
}

} // namespace

TriggerEventTable::TriggerEventTable(SqliteConnection &connection) : m_connection(connection) {}

qint64 TriggerEventTable::add(const QString &triggerName, const QString &path, const QByteArray *before, const QByteArray *after,
                              qint64 commitTime, const QString &realm, qint64 sequence, const QString &claimant, qint64 claimedUntil)
{
    SqliteStatement statement = m_connection.cached(
        m_add, "INSERT INTO cloud_trigger_events (trigger_name, path, before, after, commit_time, realm, sequence, claimed_by, claimed_until)"
               " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) RETURNING id");
    statement.bindText(1, triggerName).bindText(2, path);
    if (before)
        statement.bindBlob(3, *before);
    else
        statement.bindNull(3);
    if (after)
        statement.bindBlob(4, *after);
    else
        statement.bindNull(4);
    statement.bindInteger(5, commitTime).bindText(6, realm).bindInteger(7, sequence).bindInteger(9, claimedUntil);
    // Nobody's claim is stored as NULL, the same state that postpone leaves behind.
    if (claimant.isEmpty())
        statement.bindNull(8);
    else
        statement.bindText(8, claimant);
    // An INSERT with RETURNING yields its row on the first step, so ending without one is treated
    // as a failure.
    if (!statement.step("add trigger event"))
        m_connection.fail(SQLITE_DONE, "add trigger event");
    // Read before the statement moves on, while it still stands on the returned row.
    const qint64 id = statement.integer(0);
    statement.run("add trigger event");
    return id;
}

std::vector<TriggerEventTable::Candidate> TriggerEventTable::candidates(const QByteArray &triggerNamesJson, const QString &claimant)
{
    // IS NOT also lists rows whose claimed_by is NULL; with <> the comparison would give NULL and
    // unclaimed rows would never be found. Passing the names as one JSON array lets a single
    // prepared statement serve a list of any length.
    SqliteStatement statement = m_connection.cached(
        m_candidates, "SELECT id, trigger_name, path, claimed_by, claimed_until FROM cloud_trigger_events"
                      " WHERE trigger_name IN (SELECT value FROM json_each(?1)) AND claimed_by IS NOT ?2 ORDER BY id");
    statement.bindText(1, triggerNamesJson).bindText(2, claimant);
    std::vector<Candidate> found;
    while (statement.step("list trigger events"))
        found.push_back(Candidate{statement.integer(0), statement.text(1), statement.text(2), statement.text(3), statement.integer(4)});
    return found;
}

// An empty JSON array excludes nothing, so the names of all rows come back.
QStringList TriggerEventTable::otherTriggerNames(const QByteArray &triggerNamesJson)
{
    SqliteStatement statement = m_connection.cached(m_others, "SELECT DISTINCT trigger_name FROM cloud_trigger_events"
                                                              " WHERE trigger_name NOT IN (SELECT value FROM json_each(?1))");
    statement.bindText(1, triggerNamesJson);
    QStringList names;
    while (statement.step("list trigger names"))
        names.append(statement.text(0));
    return names;
}

std::optional<TriggerEventTable::Stored> TriggerEventTable::read(qint64 id)
{
    SqliteStatement statement = m_connection.cached(
        m_read, "SELECT before, after, commit_time, realm, sequence, failed_runs FROM cloud_trigger_events WHERE id = ?1");
    statement.bindInteger(1, id);
    if (!statement.step("read trigger event"))
        return std::nullopt;
    return Stored{optionalBlob(statement, 0), optionalBlob(statement, 1), statement.integer(2), statement.text(3), statement.integer(4),
                  int(statement.integer(5))};
}

// Overwrites the present holder without looking at it. The caller has to establish that the row is
// free within the same write transaction, as claimDueEvents does.
void TriggerEventTable::claim(qint64 id, const QString &claimant, qint64 until)
{
    SqliteStatement statement = m_connection.cached(m_claim, "UPDATE cloud_trigger_events SET claimed_by = ?2, claimed_until = ?3 WHERE id = ?1");
    statement.bindInteger(1, id).bindText(2, claimant).bindInteger(3, until);
    statement.run("claim trigger event");
}

void TriggerEventTable::remove(qint64 id)
{
    SqliteStatement statement = m_connection.cached(m_remove, "DELETE FROM cloud_trigger_events WHERE id = ?1");
    statement.bindInteger(1, id);
    statement.run("remove trigger event");
}

void TriggerEventTable::postpone(qint64 id, const QString &claimant, qint64 retryAt)
{
    // The test on claimed_by also makes a repeated call harmless: the first one sets it to NULL,
    // which equals no claimant, so one claim adds at most one to failed_runs.
    SqliteStatement statement = m_connection.cached(
        m_postpone, "UPDATE cloud_trigger_events SET claimed_by = NULL, claimed_until = ?3, failed_runs = failed_runs + 1"
                    " WHERE id = ?1 AND claimed_by = ?2");
    statement.bindInteger(1, id).bindText(2, claimant).bindInteger(3, retryAt);
    statement.run("postpone trigger event");
}

// Moves the lease end of all the claimant's rows in one statement; without such rows it changes
// nothing.
void TriggerEventTable::renew(const QString &claimant, qint64 until)
{
    SqliteStatement statement = m_connection.cached(m_renew, "UPDATE cloud_trigger_events SET claimed_until = ?2 WHERE claimed_by = ?1");
    statement.bindText(1, claimant).bindInteger(2, until);
    statement.run("renew trigger claims");
}

} // namespace quorvalin
