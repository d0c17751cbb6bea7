#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/cloud_service.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/memory_secure_storage.h"
#include "platform/cloud/cloud_test_support.h"

#include <QFile>

#include <sqlite3.h>

using namespace quorvalin;
using namespace quorvalin::test;

TEST(CloudConfigurationTest, ReadsTheInstallationsChoice)
{
    struct Case {
        const char *json;
        CloudConfiguration::Mode mode;
        QString path; // empty: the default path
    };
    const Case cases[] = {
        {R"({"mode": "off"})", CloudConfiguration::Mode::Off, {}},
        {R"({"mode": "embedded", "databasePath": "/data/q/cloud.sqlite"})", CloudConfiguration::Mode::Embedded, "/data/q/cloud.sqlite"},
        {R"({})", CloudConfiguration::Mode::Embedded, {}},
        {R"({"mode": "embedded"})", CloudConfiguration::Mode::Embedded, {}},
        {R"({"mode": "hosted"})", CloudConfiguration::Mode::Off, {}},
        {R"({"databasePath": 5})", CloudConfiguration::Mode::Off, {}},
        {R"([1, 2])", CloudConfiguration::Mode::Off, {}},
        {R"(not json)", CloudConfiguration::Mode::Off, {}},
    };
    for (const Case &c : cases) {
        const CloudConfiguration configuration = CloudConfiguration::fromJson(QByteArray(c.json), QStringLiteral("test"));
        EXPECT_EQ(configuration.mode, c.mode) << c.json;
        if (c.mode == CloudConfiguration::Mode::Embedded)
            EXPECT_EQ(configuration.databasePath, c.path.isEmpty() ? CloudConfiguration::defaultDatabasePath() : c.path) << c.json;
        else
            EXPECT_FALSE(configuration.offReason.isEmpty()) << c.json;
    }
    EXPECT_TRUE(CloudConfiguration::defaultDatabasePath().endsWith(QStringLiteral("/cloud.sqlite")));
    EXPECT_TRUE(CloudConfiguration::configFilePath().endsWith(QStringLiteral("/cloud.json")));
}

TEST(CloudConfigurationTest, TheEnvironmentVariableComesFirst)
{
    const QByteArray previous = qgetenv(CloudConfiguration::kEnvironmentVariable);
    qputenv(CloudConfiguration::kEnvironmentVariable, "embedded:/tmp/elsewhere/cloud.sqlite");
    CloudConfiguration configuration = CloudConfiguration::load();
    EXPECT_EQ(configuration.mode, CloudConfiguration::Mode::Embedded);
    EXPECT_EQ(configuration.databasePath, "/tmp/elsewhere/cloud.sqlite");
    qputenv(CloudConfiguration::kEnvironmentVariable, "off");
    EXPECT_EQ(CloudConfiguration::load().mode, CloudConfiguration::Mode::Off);
    qputenv(CloudConfiguration::kEnvironmentVariable, R"({"mode":"embedded","databasePath":"/x.sqlite"})");
    EXPECT_EQ(CloudConfiguration::load().databasePath, "/x.sqlite");
    qputenv(CloudConfiguration::kEnvironmentVariable, "sometimes");
    EXPECT_EQ(CloudConfiguration::load().mode, CloudConfiguration::Mode::Off);
    if (previous.isEmpty())
        qunsetenv(CloudConfiguration::kEnvironmentVariable);
    else
        qputenv(CloudConfiguration::kEnvironmentVariable, previous);
}

namespace {

class CloudServiceTest : public ::testing::Test {
protected:
    void TearDown() override { CloudService::resetInstanceForTests(); }

    static CloudConfiguration embeddedAt(const QString &path)
    {
        CloudConfiguration configuration;
        configuration.databasePath = path;
        configuration.secretKeyPath = secretKeyPathFor(path);
        return configuration;
    }

    QTemporaryDir directory;
};

} // namespace

TEST_F(CloudServiceTest, OpensTheConfiguredFileOnce)
{
    CloudService &service = CloudService::instance();
    service.setCallerProvider([] { return CloudCaller::signedIn(QStringLiteral("u1"), "digest"); });
    EXPECT_TRUE(run(service.start(embeddedAt(directory.filePath(QStringLiteral("nested/folder/cloud.sqlite"))))));
    ASSERT_TRUE(service.isAvailable());
    EXPECT_EQ(service.embeddedDatabase()->currentCaller().uid, QStringLiteral("u1"));
    EXPECT_TRUE(QFile::exists(directory.filePath(QStringLiteral("nested/folder/cloud.sqlite"))));
    CloudConfiguration off;
    off.mode = CloudConfiguration::Mode::Off;
    EXPECT_TRUE(run(service.start(off))); // the first start holds
}

TEST_F(CloudServiceTest, FallsBackToLocalOnly)
{
    CloudConfiguration off;
    off.mode = CloudConfiguration::Mode::Off;
    off.offReason = QStringLiteral("switched off");
    EXPECT_FALSE(run(CloudService::instance().start(off)));
    EXPECT_FALSE(CloudService::instance().database());
    EXPECT_EQ(CloudService::instance().localOnlyReason(), "switched off");
    CloudService::resetInstanceForTests();

    // A file where a folder should be.
    QFile blocker(directory.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(run(CloudService::instance().start(embeddedAt(directory.filePath(QStringLiteral("blocker/cloud.sqlite"))))));
    EXPECT_FALSE(CloudService::instance().localOnlyReason().isEmpty());
    CloudService::resetInstanceForTests();

    // A damaged database file.
    QFile damaged(directory.filePath(QStringLiteral("damaged.sqlite")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(8192, '\x5a'));
    damaged.close();
    EXPECT_FALSE(run(CloudService::instance().start(embeddedAt(damaged.fileName()))));
    EXPECT_TRUE(CloudService::instance().localOnlyReason().contains(QStringLiteral("failed-precondition")))
        << CloudService::instance().localOnlyReason().toStdString();
}

TEST_F(CloudServiceTest, RefusesAFileOfANewerSchema)
{
    const QString file = directory.filePath(QStringLiteral("cloud.sqlite"));
    {
        auto database = valueOf(EmbeddedCloudDatabase::open(file, secretKeyPathFor(file)));
        ASSERT_TRUE(database);
    }
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "UPDATE cloud_meta SET value = 99 WHERE key = 'schema_version'", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    EXPECT_EQ(outcomeOf(EmbeddedCloudDatabase::open(file, secretKeyPathFor(file))).code, "failed-precondition");
}

// Another program holds the file locked past the busy wait (five seconds of real time).
TEST_F(CloudServiceTest, ALockedFileMeansLocalOnly)
{
    const QString file = directory.filePath(QStringLiteral("locked.sqlite"));
    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE other (x); BEGIN EXCLUSIVE; INSERT INTO other VALUES (1);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(run(CloudService::instance().start(embeddedAt(file))));
    EXPECT_TRUE(CloudService::instance().localOnlyReason().contains(QStringLiteral("unavailable")))
        << CloudService::instance().localOnlyReason().toStdString();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

TEST_F(CloudServiceTest, RequestsCarryTheSignedInUser)
{
    CloudAuthOptions options;
    options.hashLimits = PasswordHasher::minimumLimits();
    options.secureStorage = std::make_shared<MemorySecureStorage>();
    options.mailTransport = std::make_shared<OutboxMailTransport>(directory.filePath(QStringLiteral("outbox")));
    CloudService &service = CloudService::instance();
    ASSERT_TRUE(run(service.start(embeddedAt(directory.filePath(QStringLiteral("cloud.sqlite"))), options)));
    const std::shared_ptr<CloudDatabase> database = service.database();

    EXPECT_EQ(codeOf(database->set("companies/c1", {{"companyId", "c1"}})), "permission-denied");

    CloudAuth &auth = CloudAuth::instance();
    const AuthUser user = run(auth.createUserWithEmailAndPassword(QStringLiteral("ayse@example.com"), QStringLiteral("secret1")));
    const QString uid = user.uid;
    CloudWriteBatch bootstrap;
    bootstrap.set("companies/c1", {{"companyId", "c1"}})
        .set(QStringLiteral("companies/c1/users/") + uid, {{"companyId", "c1"}, {"isActive", true}});
    EXPECT_EQ(codeOf(database->commit(bootstrap)), QString());
    EXPECT_EQ(codeOf(database->set(QStringLiteral("global_users/") + uid, {{"companyId", "c1"}, {"isActive", true}})), QString());
    EXPECT_TRUE(valueOf(database->get(QStringLiteral("companies/c1/users/") + uid)).exists);
    EXPECT_EQ(codeOf(database->set("companies/c2/orders/o1", {{"total", 1.0}})), "permission-denied");

    run(auth.signOut());
    EXPECT_EQ(codeOf(database->set("companies/c1/orders/o1", {{"total", 1.0}})), "permission-denied");
}

TEST_F(CloudServiceTest, ACallDuringTheFirstStartWaitsForIt)
{
    CloudService &service = CloudService::instance();
    auto first = service.start(embeddedAt(directory.filePath(QStringLiteral("cloud.sqlite"))));
    CloudConfiguration off;
    off.mode = CloudConfiguration::Mode::Off;
    EXPECT_TRUE(run(service.start(off)));
    EXPECT_TRUE(run(std::move(first)));
}

