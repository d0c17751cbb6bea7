/*
 * Runs AuthAccountStore against a real SQLite file in a temporary folder. A raw sqlite3 connection
 * plays another user of the same file: it plants a table and a schema version before the store
 * opens, then reads back what the store left behind. The second test opens two stores on one path
 * and checks that an account created through one binds the other as well.
 */
#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_exception.h"
#include "support/coroutines.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace quorvalin;

namespace {

struct Database {
    explicit Database(const QString &path) { sqlite3_open(path.toUtf8().constData(), &db); }
    ~Database() { sqlite3_close(db); }
    // ASSERT_EQ returns from the enclosing function, so exec has to return void. A failing
    // statement ends exec only; the calling test goes on.
    void exec(const char *sql) { ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    QStringList column(const char *sql)
    {
        QStringList values;
        sqlite3_stmt *statement = nullptr;
        // EXPECT is needed because ASSERT cannot be used in a function that returns a value. If
        // preparing fails, the statement stays null, the loop is skipped and an empty list comes
        // back.
        EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sql;
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            values.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
        sqlite3_finalize(statement);
        return values;
    }
    sqlite3 *db = nullptr;
};

TEST(AuthAccountStoreTest, sharesTheCloudFileWithoutTouchingOtherTables)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cloud.sqlite"));
    {
        // The document database was there first, with its own schema version.
        Database other(path);
        // WAL mode is stored in the file itself, so it outlasts this connection and can be checked
        // at the end.
        other.exec("PRAGMA journal_mode=WAL");
        other.exec("PRAGMA user_version=7");
        other.exec("CREATE TABLE documents (path TEXT PRIMARY KEY, data BLOB)");
        other.exec("INSERT INTO documents VALUES ('companies/c1', x'00')");
    }

    AuthAccountStore store(path, PasswordHasher::minimumLimits());
    const AuthUser user = test::run(store.createAccount(QStringLiteral("a@example.com"), QStringLiteral("secret1"), {}, 42));
    EXPECT_EQ(user.creationTime, 42);
    EXPECT_FALSE(user.lastSignInTime.has_value());
    EXPECT_EQ(test::run(store.accountByEmail(QStringLiteral("a@example.com")))->uid, user.uid);

    Database check(path);
    // A SQLite file has a single user_version, and here it belongs to the documents schema. The
    // store must keep its own version elsewhere, or the 7 would be overwritten.
    EXPECT_EQ(check.column("PRAGMA user_version"), QStringList{QStringLiteral("7")});
    EXPECT_EQ(check.column("SELECT path FROM documents"), QStringList{QStringLiteral("companies/c1")});
    EXPECT_EQ(check.column("PRAGMA journal_mode"), QStringList{QStringLiteral("wal")});
    const QStringList ownTables =
        check.column("SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'documents' ORDER BY name");
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(ownTables.isEmpty());
    for (const QString &table : ownTables)
        EXPECT_TRUE(table.startsWith(QStringLiteral("auth_"))) << table.toStdString();
}

TEST(AuthAccountStoreTest, twoStoresOnOneFileSeeEachOthersAccounts)
{
    // Two processes (here: two connections) sharing the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cloud.sqlite"));
    AuthAccountStore first(path, PasswordHasher::minimumLimits());
    AuthAccountStore second(path, PasswordHasher::minimumLimits());
    test::run(first.createAccount(QStringLiteral("shared@example.com"), QStringLiteral("secret1"), {}, 1));
    try {
        test::run(second.createAccount(QStringLiteral("shared@example.com"), QStringLiteral("secret2"), {}, 2));
        // Reached only when the second creation did not throw. It records a failure without
        // throwing, so the handler below cannot hide it.
        ADD_FAILURE() << "the address was taken twice";
    } catch (const AuthException &error) {
        EXPECT_EQ(error.code().toStdString(), AuthException::kEmailAlreadyInUse);
    }
    // The first store's password still works through the second, so the refused creation did not
    // replace it with "secret2".
    EXPECT_TRUE(test::run(second.signIn(QStringLiteral("shared@example.com"), QStringLiteral("secret1"),
                                        QByteArray(32, 'd'), 3))
                    .lastSignInTime.has_value());
}

} // namespace
