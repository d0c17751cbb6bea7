#pragma once

#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/cloud_function_registry.h"
#include "platform/cloud/cloud_trigger_registry.h"
#include "platform/cloud/embedded/cloud_fault_injector.h"
#include "platform/cloud/embedded/embedded_cloud_database.h"
#include "platform/cloud/security/cloud_secret_fields.h"
#include "support/coded_outcome.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

namespace quorvalin::test {

// Tests keep the secret key beside the database file (the helper process does the same).
inline QString secretKeyPathFor(const QString &databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("cloud-secret.key"));
}

// An account with that uid and an open session, stored in the database file as the account store
// keeps them, and the caller that names it. The store makes its tables first.
inline CloudCaller addSignedInAccount(AuthAccountStore &accounts, const QString &uid)
{
    run(accounts.account(uid));
    const QByteArray digest = QByteArray("session of ") + uid.toUtf8();
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open(accounts.databasePath().toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *statement = nullptr;
    const QByteArray uidText = uid.toUtf8();
    const QByteArray email = uidText + "@accounts.test";
    sqlite3_prepare_v2(db, "INSERT INTO auth_accounts (uid, email, password_hash, created_at) VALUES (?1, ?2, 'none', 0)", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, uidText.constData(), int(uidText.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, email.constData(), int(email.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_prepare_v2(db, "INSERT INTO auth_sessions (token_digest, uid, created_at, auth_time) VALUES (?1, ?2, 0, 0)", -1, &statement, nullptr);
    sqlite3_bind_blob(statement, 1, digest.constData(), int(digest.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, uidText.constData(), int(uidText.size()), SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return CloudCaller::signedIn(uid, digest);
}

// A fresh database in a temporary folder, on virtual time.
class CloudDatabaseTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        database = valueOf(EmbeddedCloudDatabase::open(filePath(), keyPath()));
        ASSERT_TRUE(database);
        admin = database->administratorView();
    }

    void TearDown() override
    {
        accountStore.reset();
        admin.reset();
        database.reset();
        VirtualTimeTest::TearDown();
    }

    QString filePath() const { return directory.filePath(QStringLiteral("cloud.sqlite")); }

    AuthAccountStore &accounts()
    {
        if (!accountStore)
            accountStore = std::make_unique<AuthAccountStore>(filePath(), PasswordHasher::minimumLimits());
        return *accountStore;
    }
    // The caller of an account of that uid, signed in; made once per uid.
    CloudCaller signedIn(const QString &uid)
    {
        if (!callers.contains(uid))
            callers.insert(uid, addSignedInAccount(accounts(), uid));
        return callers.value(uid);
    }
    // Two companies, each with one member: u1 of c1, u2 of c2.
    void seedTwoCompanies(CloudWriteBatch &seed)
    {
        seed.set("global_users/u1", {{"companyId", "c1"}, {"email", "a@x.com"}, {"isActive", true}})
            .set("global_users/u2", {{"companyId", "c2"}, {"email", "b@x.com"}, {"isActive", true}})
            .set("companies/c1", {{"companyId", "c1"}})
            .set("companies/c2", {{"companyId", "c2"}})
            .set("companies/c1/users/u1", {{"name", "Ayşe"}, {"companyId", "c1"}, {"isActive", true}});
    }
    // Requests of the database view come from that account from now on (nobody for an empty uid).
    void signInAs(const QString &uid)
    {
        const CloudCaller caller = uid.isEmpty() ? CloudCaller::unauthenticated() : signedIn(uid);
        database->setCallerProvider([caller] { return caller; });
    }
    QString keyPath() const { return secretKeyPathFor(filePath()); }

    static void processEvents()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Work of the writer thread (a trigger's own commit, say) finishes in real time.
    static bool waitUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }

    QTemporaryDir directory;
    std::shared_ptr<EmbeddedCloudDatabase> database;
    std::shared_ptr<EmbeddedCloudDatabase> admin;
    std::unique_ptr<AuthAccountStore> accountStore;
    QHash<QString, CloudCaller> callers;
};

} // namespace quorvalin::test
