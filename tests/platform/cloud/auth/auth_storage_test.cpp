/*
 * Checks how AuthStorage::open deals with files it did not just create. Each unusable file is
 * prepared on disk and must be reported with the same AuthException code. A file set back to
 * schema version 1 must instead be upgraded by simply opening it again.
 */
#include "platform/cloud/auth/auth_exception.h"
#include "platform/cloud/auth/auth_storage.h"
#include "platform/cloud/embedded/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <vector>

using namespace quorvalin;

namespace {

// Turns the outcome of opening into a comparable value: the exception's code, or an empty string
// when opening succeeds.
QString failureOfOpening(const QString &path)
{
    try {
        AuthStorage::open(path);
    } catch (const AuthException &error) {
        return error.code();
    }
    return {};
}

TEST(AuthStorageTest, EveryUnusableFileReadsAsNetworkRequestFailed)
{
    QTemporaryDir dir;
    struct Case {
        const char *situation;
        std::function<void(const QString &path)> prepare;
    };
    const std::vector<Case> cases = {
        {"a folder where the file should be", [](const QString &path) { QDir().mkpath(path); }},
        {"a file that is no database",
         [](const QString &path) {
             QFile damaged(path);
             ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
             // These bytes lack the header that starts every SQLite database, so SQLite refuses
             // the file once it reads it.
             damaged.write(QByteArray(8192, '\x5a'));
         }},
        {"a file written by a newer version",
         [](const QString &path) {
             // Opening creates the schema. The returned connection is a temporary that is
             // destroyed at the end of this statement, before the raw one opens.
             AuthStorage::open(path);
             sqlite3 *raw = nullptr;
             ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
             sqlite3_exec(raw, "UPDATE auth_meta SET value = 99 WHERE key = 'schema_version'", nullptr, nullptr, nullptr);
             sqlite3_close(raw);
         }},
    };
    for (const Case &c : cases) {
        // Each case gets a file named after its situation, so one case's leftovers cannot affect
        // the next.
        const QString path = dir.filePath(QString::fromUtf8(c.situation) + QStringLiteral(".sqlite"));
        c.prepare(path);
        EXPECT_EQ(failureOfOpening(path).toStdString(), AuthException::kNetworkRequestFailed) << c.situation;
    }
}

TEST(AuthStorageTest, AFileOfTheFirstSchemaGainsTheEndedSessions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cloud.sqlite"));
    AuthStorage::open(path);
    // Back to what the first schema left: no ended sessions, version 1.
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &raw), SQLITE_OK);
    // Both statements matter: with the table gone but the version unchanged, nothing would tell
    // open() that an upgrade is due.
    ASSERT_EQ(sqlite3_exec(raw, "DROP TABLE auth_ended_sessions; UPDATE auth_meta SET value = 1 WHERE key = 'schema_version'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);

    const std::unique_ptr<SqliteConnection> upgraded = AuthStorage::open(path);
    EXPECT_TRUE(upgraded->hasTable("auth_ended_sessions"));
    SqliteStatement version = upgraded->prepare("SELECT value FROM auth_meta WHERE key = 'schema_version'");
    // step() must deliver a row before integer(0) can be read, hence the ASSERT.
    ASSERT_TRUE(version.step());
    EXPECT_EQ(version.integer(0), AuthStorage::kSchemaVersion);
}

} // namespace
