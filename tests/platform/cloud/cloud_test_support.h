#pragma once

#include "platform/cloud/auth/auth_account_store.h"
#include "platform/cloud/auth/auth_secrets.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_write_batch.h"
#include "platform/cloud/embedded/cloud_fault_injector.h"
#include "platform/cloud/embedded/embedded_cloud_backend.h"
#include "platform/cloud/embedded/embedded_cloud_database.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "platform/cloud/cloud_backend_under_test.h"
#include "support/coded_outcome.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <optional>
#include <vector>

namespace quorvalin::test {

// Tests keep the secret key beside the database file (the helper process does the same).
inline QString secretKeyPathFor(const QString &databasePath)
{
    return QFileInfo(databasePath).dir().filePath(QStringLiteral("cloud-secret.key"));
}

// The rows a query reads from the database file, each column as text (NULL as an empty text):
// for the tables that no API shows, such as the commit journal and the trigger outbox.
inline std::vector<QStringList> fileRows(const QString &databasePath, const char *sql)
{
    std::vector<QStringList> rows;
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open(databasePath.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt *statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            row.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column))));
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// An account with that uid and an open session, stored in the database file as the account store
// keeps them, and the credentials of that session. The store makes its tables first.
inline CloudCredentials addSignedInAccount(AuthAccountStore &accounts, const QString &uid)
{
    run(accounts.account(uid));
    const QString token = QStringLiteral("session of ") + uid;
    const QByteArray digest = AuthSecrets::tokenDigest(token);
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
    return CloudCredentials{token};
}

// The backends this build can test: the suite runs against the one that
// QUORVALIN_TEST_CLOUD_BACKEND names, the first by default. A networked backend adds its factory
// here.
inline const std::vector<CloudBackendFactory> &cloudBackendFactories()
{
    static const std::vector<CloudBackendFactory> factories = {
        {"embedded",
         [](const QString &folder, std::shared_ptr<const CloudServerModule> module) -> std::unique_ptr<CloudBackendUnderTest> {
             const QString file = QDir(folder).filePath(QStringLiteral("cloud.sqlite"));
             auto backend = valueOf(EmbeddedCloudBackend::open(file, secretKeyPathFor(file), std::move(module)));
             if (!backend)
                 return nullptr;
             auto accounts = std::make_shared<AuthAccountStore>(file, PasswordHasher::minimumLimits());
             return std::make_unique<EmbeddedBackendUnderTest>(backend, [accounts](const QString &uid) { return addSignedInAccount(*accounts, uid); });
         }},
    };
    return factories;
}

inline const CloudBackendFactory *chosenCloudBackendFactory()
{
    const QByteArray chosen = qgetenv("QUORVALIN_TEST_CLOUD_BACKEND");
    for (const CloudBackendFactory &factory : cloudBackendFactories()) {
        if (chosen.isEmpty() || chosen == factory.name)
            return &factory;
    }
    return nullptr;
}

// The built-in rules with every collection under a company open to its members (the company
// document and the member records keep their built-in rules): for the tests of the engine and
// of stores, which are not about the rules. Collections without a rule are closed otherwise.
inline void addOpenCompanyCollections(CloudServerModule &module)
{
    const auto open = [](const CloudRuleRequest &, CloudRuleContext &) { return true; };
    for (const char *pattern : {"companies/*/*/root/**", "companies/*/users/*/*/**", "companies/*/app_config/**",
                                "companies/*/offer_archive_config/**", "companies/*/offer_company_profile/**", "companies/*/announcements/**"})
        module.addRule(QString::fromLatin1(pattern), open);
}

inline std::shared_ptr<const CloudServerModule> openCompanyCollectionsModule()
{
    auto module = std::make_shared<CloudServerModule>();
    addOpenCompanyCollections(*module);
    return module;
}

// A fresh database in a temporary folder, on virtual time, of the backend under test.
// `database` is a client's handle: its requests carry the credentials of the account signInAs()
// named; `admin` has administrator rights, for seeding. Without a module the collections under a
// company are open to its members (openCompanyCollectionsModule()); a test that needs functions,
// triggers, rules or secret fields registers them in a module and calls reopen(module), and a
// test of the rules reopens with cloudServerSide() or a module of its own.
class CloudDatabaseTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(directory.isValid());
        reopen();
    }

    void TearDown() override
    {
        settleTriggers();
        accountStore.reset();
        admin.reset();
        database.reset();
        backend.reset();
        VirtualTimeTest::TearDown();
    }

    // Opens the backend afresh on the same data with the server module (none: the open company
    // collections above); the handles of the previous one go, the sessions stay.
    void reopen(std::shared_ptr<const CloudServerModule> module = {})
    {
        if (!module)
            module = openCompanyCollectionsModule();
        settleTriggers();
        admin.reset();
        database.reset();
        backend.reset();
        const CloudBackendFactory *factory = chosenCloudBackendFactory();
        ASSERT_TRUE(factory) << "QUORVALIN_TEST_CLOUD_BACKEND names no backend of this build";
        backend = factory->open(directory.path(), std::move(module));
        ASSERT_TRUE(backend);
        database = backend->connect([this] { return credentials; });
        admin = backend->administrator();
    }

    QString filePath() const { return directory.filePath(QStringLiteral("cloud.sqlite")); }

    // Lets the trigger work of the current backend end (a handler that never does is left after
    // the wait), so that no engine outlives the test. Virtual time runs on while it waits, so
    // that handlers waiting on the clock (the report roll-ups' quiet spell) end too.
    void settleTriggers()
    {
        if (backend && backend->embedded()) {
            waitUntil([this] {
                if (!backend->embedded()->isTriggerWorkUnderWay())
                    return true;
                clock->advance(std::chrono::milliseconds(500));
                return false;
            });
        }
    }

    AuthAccountStore &accounts()
    {
        if (!accountStore)
            accountStore = std::make_unique<AuthAccountStore>(filePath(), PasswordHasher::minimumLimits());
        return *accountStore;
    }
    // The credentials of an account of that uid, signed in; made once per uid.
    CloudCredentials signedIn(const QString &uid)
    {
        if (!sessions.contains(uid))
            sessions.insert(uid, backend->openSession(uid));
        return sessions.value(uid);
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
    // u1, the one member of company c1 that most store tests need, signed in.
    void seedAndSignInOneMember()
    {
        CloudWriteBatch seed;
        seed.set("global_users/u1", {{"companyId", "c1"}, {"email", "a@x.com"}, {"isActive", true}}).set("companies/c1", {{"companyId", "c1"}});
        run(admin->commit(seed));
        signInAs("u1");
    }
    // A client of another backend on the same database file (another process, as far as the
    // database can tell) with the test's credentials; the backend goes into `holder`.
    std::shared_ptr<CloudDatabase> connectOtherProcess(std::unique_ptr<CloudBackendUnderTest> &holder)
    {
        holder = chosenCloudBackendFactory()->open(directory.path(), openCompanyCollectionsModule());
        return holder->connect([this] { return credentials; });
    }
    // Requests of the client handle come from that account from now on (nobody for an empty uid).
    void signInAs(const QString &uid) { credentials = uid.isEmpty() ? CloudCredentials{} : signedIn(uid); }
    QString keyPath() const { return secretKeyPathFor(filePath()); }

    // Listeners are read on the store's reader thread: events are processed until none of the
    // backend's listeners is being read, so that what they were told has been handed over.
    void processEvents()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (backend) {
            waitUntil([this] { return backend->areListenersSettled(); });
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
        }
    }
    // Advances virtual time, then lets the listeners it woke (polls, retries) be told.
    void advance(std::chrono::milliseconds by)
    {
        clock->advance(by);
        processEvents();
    }

    // Work of the writer thread (a trigger's own commit, say) finishes in real time.
    static bool waitUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 10000); }

    QTemporaryDir directory;
    std::unique_ptr<CloudBackendUnderTest> backend;
    std::shared_ptr<CloudDatabase> database;
    std::shared_ptr<CloudDatabase> admin;
    std::unique_ptr<AuthAccountStore> accountStore;
    CloudCredentials credentials;
    QHash<QString, CloudCredentials> sessions;
};

} // namespace quorvalin::test
