/*
 * Tests SqliteConnection on real files in a temporary folder: how failures are reported, how
 * cached statements are reused, how transactions roll back, how the schema version moves forward
 * and how locks survive a second connection. The failure handler given to each connection throws,
 * so an error leaves the connection's code as an exception that a helper or a gtest macro catches.
 * Some steps go round the class on purpose, using the SQLite C interface for a competing write and
 * a forked process to look at file locks.
 */
#include "platform/cloud/embedded/sqlite_connection.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

using namespace quorvalin;

namespace {

// What the failure handler was given, thrown back to the test.
struct Failure {
    int resultCode;
    std::string what;
};

// The handler must not return to its caller, and throwing meets that. The text is copied into a
// std::string, so it outlives whatever the pointer referred to while the stack unwinds.
[[noreturn]] void throwFailure(int resultCode, const char *what, const char *)
{
    throw Failure{resultCode, what};
}

// An attempt that succeeds yields SQLITE_OK and "no failure", which matches none of the failures
// expected below. Exceptions of other types pass through.
Failure failureOf(const std::function<void()> &attempt)
{
    try {
        attempt();
    } catch (const Failure &failure) {
        return failure;
    }
    return {SQLITE_OK, "no failure"};
}

// Each test gets its own folder, removed with the fixture. Connections are locals of the test
// bodies, so they are gone before the folder is.
class SqliteConnectionTest : public ::testing::Test {
protected:
    QString file() const { return dir.filePath(QStringLiteral("test.sqlite")); }

    QTemporaryDir dir;
};

TEST_F(SqliteConnectionTest, FailuresReachTheHandlerWithTheirPrimaryCode)
{
    // The expected text is the SQL itself for execute, and the caller's own label where run is
    // given one, as in "write row".
    struct Case {
        const char *situation;
        std::function<void(const QString &path)> attempt;
        int resultCode;
        const char *what;
    };
    const std::vector<Case> cases = {
        {"a folder where the file should be",
         [&](const QString &) { SqliteConnection connection(dir.path(), throwFailure); },
         SQLITE_CANTOPEN, "cannot open the database file"},
        {"a file that is no database",
         [&](const QString &path) {
             QFile damaged(path);
             // A fatal assertion only returns from the lambda here; the attempt would then count
             // as "no failure" and the case would fail as well.
             ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
             damaged.write(QByteArray(8192, '\x5a'));
             damaged.close();
             SqliteConnection connection(path, throwFailure);
         },
         SQLITE_NOTADB, "PRAGMA journal_mode=WAL"},
        {"SQL that does not parse",
         [&](const QString &path) {
             SqliteConnection connection(path, throwFailure);
             connection.execute("SELEKT 1");
         },
         SQLITE_ERROR, "SELEKT 1"},
        {"a row that breaks a constraint, named by the caller",
         [&](const QString &path) {
             SqliteConnection connection(path, throwFailure);
             connection.execute("CREATE TABLE t (x INTEGER PRIMARY KEY)");
             connection.execute("INSERT INTO t VALUES (1)");
             SqliteStatement insert = connection.prepare("INSERT INTO t VALUES (1)");
             insert.run("write row");
         },
         SQLITE_CONSTRAINT, "write row"},
        {"a parameter the statement does not have",
         [&](const QString &path) {
             SqliteConnection connection(path, throwFailure);
             SqliteStatement query = connection.prepare("SELECT ?1");
             // The statement has the single parameter 1, so index 2 is out of range.
             query.bindInteger(2, 0);
         },
         SQLITE_RANGE, "bind"},
        {"a write on a snapshot that another connection moved past",
         [&](const QString &path) {
             SqliteConnection connection(path, throwFailure);
             connection.execute("CREATE TABLE t (x)");
             // BEGIN alone takes no snapshot; the SELECT after it does, and the open transaction
             // keeps it. The insert through the other handle then commits a newer state, which WAL
             // allows while a reader is active. SQLite refuses to write from the older snapshot
             // with an extended busy code whose primary code is SQLITE_BUSY.
             connection.execute("BEGIN");
             connection.prepare("SELECT * FROM t").run();
             sqlite3 *other = nullptr;
             sqlite3_open(path.toUtf8().constData(), &other);
             sqlite3_exec(other, "INSERT INTO t VALUES (1)", nullptr, nullptr, nullptr);
             sqlite3_close(other);
             // Busy at once, without the busy wait: this snapshot can no longer write.
             connection.execute("INSERT INTO t VALUES (2)");
         },
         SQLITE_BUSY, "INSERT INTO t VALUES (2)"},
    };
    // The situation is also the file name, so no case sees tables or damage left by another.
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.situation) + QStringLiteral(".sqlite"));
        const Failure failure = failureOf([&] { c.attempt(path); });
        EXPECT_EQ(failure.resultCode, c.resultCode) << c.situation;
        EXPECT_EQ(failure.what, c.what) << c.situation;
    }
}

TEST_F(SqliteConnectionTest, CachedStatementStartsCleanOnEachUse)
{
    SqliteConnection connection(file(), throwFailure);
    // The slot starts null and is filled by the first cached call; passing it again asks for the
    // same prepared statement.
    sqlite3_stmt *slot = nullptr;
    {
        // The inner block ends this use of the statement before the next one begins. The step
        // leaves it on a row with 7 bound, which is the state the second use must not inherit.
        SqliteStatement query = connection.cached(slot, "SELECT ?1");
        query.bindInteger(1, 7);
        ASSERT_TRUE(query.step());
        EXPECT_EQ(query.integer(0), 7);
    }
    sqlite3_stmt *const prepared = slot;
    ASSERT_NE(prepared, nullptr);
    {
        SqliteStatement query = connection.cached(slot, "SELECT ?1");
        // Reset: the row is there again; bindings cleared: the parameter is null.
        ASSERT_TRUE(query.step());
        EXPECT_TRUE(query.isNull(0));
    }
    // An unchanged pointer shows that the second use did not put a new statement in the slot.
    EXPECT_EQ(slot, prepared);
}

TEST_F(SqliteConnectionTest, TransactionKeepsAllOrNothing)
{
    SqliteConnection connection(file(), throwFailure);
    connection.execute("CREATE TABLE t (x)");
    // The callable's return value comes back through transaction.
    EXPECT_EQ(connection.transaction([&] {
        connection.execute("INSERT INTO t VALUES (1)");
        return 1;
    }), 1);
    // The insert of 2 succeeds before the bad SQL throws, so there is something to undo. The
    // exception must also pass on to the caller after the rollback.
    EXPECT_THROW(connection.transaction([&] {
        connection.execute("INSERT INTO t VALUES (2)");
        connection.execute("SELEKT");
        return 2;
    }), Failure);
    SqliteStatement count = connection.prepare("SELECT COUNT(*) FROM t");
    ASSERT_TRUE(count.step());
    // Only the row with 1 is left; a count of 2 would mean the failed transaction kept its insert.
    EXPECT_EQ(count.integer(0), 1);
}

TEST_F(SqliteConnectionTest, MigrationUpgradesFromTheRecordedVersion)
{
    // IF NOT EXISTS lets the same text serve the setup below and the migration, which may find the
    // table already there.
    constexpr char kCreateMeta[] = "CREATE TABLE IF NOT EXISTS test_meta (key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
    struct Case {
        const char *state;
        int recorded; // 0: no meta table yet
        // The version handed to the upgrade function; the field after it is the version on record
        // once migrate has ended.
        int seen;
        int after;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"new file", 0, 0, 2, false},
        {"one version behind", 1, 1, 2, false},
        {"current", 2, 2, 2, false},
        {"written by a newer version", 3, 3, 3, true},
    };
    for (const Case &c : cases) {
        SqliteConnection connection(dir.filePath(QString::fromUtf8(c.state) + QStringLiteral(".sqlite")), throwFailure);
        if (c.recorded > 0) {
            connection.execute(kCreateMeta);
            connection.execute(("INSERT INTO test_meta VALUES ('schema_version', " + std::to_string(c.recorded) + ")").c_str());
        }
        // Stays -1 if the upgrade function is never called, which differs from the 0 a new file
        // reports.
        int seen = -1;
        // Runs even when the file is current, so it must do nothing for version 2. For a newer
        // file it throws, which leaves the recorded 3 as it was.
        const auto upgrade = [&](int fromVersion) {
            seen = fromVersion;
            if (fromVersion > 2)
                throw Failure{SQLITE_OK, "newer"};
            if (fromVersion < 2)
                connection.execute("CREATE TABLE IF NOT EXISTS added (x)");
        };
        const Failure failure = failureOf([&] { connection.migrate({"test_meta", kCreateMeta, 2, upgrade}); });
        EXPECT_EQ(seen, c.seen) << c.state;
        EXPECT_EQ(failure.what == "newer", c.refused) << c.state;
        EXPECT_EQ(connection.schemaVersion("test_meta"), c.after) << c.state;
        // Recorded versions 0 and 1 create the table on the way to 2. Versions 2 and 3 must come
        // through without it.
        EXPECT_EQ(connection.hasTable("added"), c.recorded < 2) << c.state;
    }
}

} // namespace

TEST_F(SqliteConnectionTest, ASecondConnectionKeepsTheLocksOfTheFirst)
{
    // Locks on a file belong to the process: opening and closing the database file on the way to
    // a second connection would drop the first one's write lock, and other processes would then
    // write under it (seen as "disk I/O error" and lost commits with several processes).
    SqliteConnection first(file(), throwFailure);
    first.execute("CREATE TABLE t (x)");
    // The transaction stays open until the rollback at the end, so its lock has to last through
    // the opening of the second connection and the probe.
    first.beginImmediate();
    SqliteConnection second(file(), throwFailure);

    // A child process asks whether anyone holds a lock on the file (async-signal-safe calls only).
    const QByteArray path = QFile::encodeName(file());
    // The probe needs another process, because F_GETLK does not report locks held by the process
    // that asks. The path is encoded before the fork, as that allocates memory.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it runs no destructors on its copies of the connections
    // and the temporary folder, and no gtest code.
    if (child == 0) {
        const int fd = ::open(path.constData(), O_RDWR);
        struct flock probe {};
        // A write lock conflicts with read and write locks alike, so the probe finds either kind.
        // F_GETLK sets the type to F_UNLCK when nothing conflicts.
        probe.l_type = F_WRLCK;
        probe.l_whence = SEEK_SET;
        probe.l_start = 0;
        probe.l_len = 0; // the whole file, SQLite's lock bytes included
        // A failed open or fcntl counts as not locked, so a broken probe fails the test instead of
        // passing it.
        const bool locked = fd >= 0 && ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
        ::_exit(locked ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read, so that is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the first connection's lock was lost";
    first.rollback();
}
