/*
 * Takes the cloud service from configuration text to a running or local-only state. The first
 * tests parse JSON and the environment variable into a CloudConfiguration, where text that is not
 * understood ends as Off. The fixture's tests then start the process-wide service and work through
 * its database and the default CloudAuth, whose sign-in the requests carry. As the first start
 * holds, the instance must be reset before another configuration can take effect. Others damage,
 * lock or alter the SQLite file and expect a coded failure, and the last test seals and opens text
 * with a key.
 */
#include "platform/cloud/auth/cloud_auth.h"
#include "platform/cloud/cloud_service.h"
#include "platform/mail/outbox_mail_transport.h"
#include "platform/secure_storage/memory_secure_storage.h"
#include "platform/cloud/cloud_test_support.h"

#include "platform/cloud/security/cloud_secret_cipher.h"
#include "support/smtp_sink.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

using namespace quorvalin;
using namespace quorvalin::test;

// A missing mode means embedded, but an unknown one means Off, so a misspelt mode does not open a
// local file. An Off result carries a reason, also where Off was asked for.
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
        // The parser fills in the default path itself, so readers of the configuration need no
        // fallback of their own.
        if (c.mode == CloudConfiguration::Mode::Embedded)
            EXPECT_EQ(configuration.databasePath, c.path.isEmpty() ? CloudConfiguration::defaultDatabasePath() : c.path) << c.json;
        else
            EXPECT_FALSE(configuration.offReason.isEmpty()) << c.json;
    }
    EXPECT_TRUE(CloudConfiguration::defaultDatabasePath().endsWith(QStringLiteral("/cloud.sqlite")));
    EXPECT_TRUE(CloudConfiguration::configFilePath().endsWith(QStringLiteral("/cloud.json")));
}

// The port follows the security when it is not given: 587 for STARTTLS, which is also the default
// security, and 465 for implicit TLS. One bad mail setting, such as port 0 or a port written as
// text, turns the whole configuration Off rather than just the mail.
TEST(CloudConfigurationTest, ReadsTheMailServer)
{
    // The parser undoes the base64 and leaves the seal alone, so made-up bytes will do.
    const QByteArray sealed = QByteArray("QVS1sealed-bytes").toBase64();
    const struct {
        const char *mail; // the "mail" object
        bool understood;
        const char *host;
        int port;
        SmtpSettings::Security security;
    } cases[] = {
        {R"({"host": "smtp.example.com"})", true, "smtp.example.com", 587, SmtpSettings::Security::StartTls},
        {R"({"host": "smtp.example.com", "security": "tls"})", true, "smtp.example.com", 465, SmtpSettings::Security::ImplicitTls},
        {R"({"host": "127.0.0.1", "port": 2525, "security": "none"})", true, "127.0.0.1", 2525, SmtpSettings::Security::None},
        {R"({"host": "smtp.example.com", "username": "q", "password": "SEALED", "sender": "Q <q@example.com>", "timeoutSeconds": 30})",
         true, "smtp.example.com", 587, SmtpSettings::Security::StartTls},
        {R"({})", false, "", 0, {}},
        {R"({"host": " "})", false, "", 0, {}},
        {R"({"host": "h", "security": "ssl3"})", false, "", 0, {}},
        {R"({"host": "h", "port": 0})", false, "", 0, {}},
        {R"({"host": "h", "port": "587"})", false, "", 0, {}},
        {R"({"host": "h", "timeoutSeconds": 0})", false, "", 0, {}},
        {R"({"host": "h", "password": "not base64!"})", false, "", 0, {}},
        {R"({"host": 5})", false, "", 0, {}},
        {R"("smtp.example.com")", false, "", 0, {}},
    };
    for (const auto &c : cases) {
        QByteArray json = QByteArray(R"({"mode": "embedded", "mail": )") + c.mail + "}";
        json.replace("SEALED", sealed);
        const CloudConfiguration configuration = CloudConfiguration::fromJson(json, QStringLiteral("test"));
        if (!c.understood) {
            EXPECT_EQ(configuration.mode, CloudConfiguration::Mode::Off) << c.mail;
            EXPECT_FALSE(configuration.offReason.isEmpty()) << c.mail;
            continue;
        }
        EXPECT_EQ(configuration.mode, CloudConfiguration::Mode::Embedded) << c.mail;
        ASSERT_TRUE(configuration.smtp) << c.mail;
        EXPECT_EQ(configuration.smtp->host, QString::fromLatin1(c.host)) << c.mail;
        EXPECT_EQ(configuration.smtp->port, c.port) << c.mail;
        EXPECT_EQ(configuration.smtp->security, c.security) << c.mail;
        EXPECT_TRUE(configuration.smtp->password.isEmpty()) << "the password stays sealed until the key opens it";
    }
    const CloudConfiguration full = CloudConfiguration::fromJson(
        QByteArray(R"({"mail": {"host": "h", "username": "q", "password": ")") + sealed + R"(", "sender": "Q <q@example.com>"}})", {});
    EXPECT_EQ(full.sealedSmtpPassword, QByteArray("QVS1sealed-bytes"));
    EXPECT_EQ(full.mailSender, "Q <q@example.com>");
    EXPECT_EQ(full.smtp->username, "q");
    // Without a mail object there are no SMTP settings at all, rather than settings with defaults.
    EXPECT_FALSE(CloudConfiguration::fromJson(R"({"mode": "embedded"})", {}).smtp);
}

// An understood server configuration needs a list of https addresses with a host. The CA file and
// the pin are optional, but a bad one is refused instead of ignored.
TEST(CloudConfigurationTest, ReadsTheServer)
{
    // The pin is the base64 of a 32-byte SHA-256 digest, here 32 bytes of 7. The refused
    // sha256/AAAA decodes to only three bytes.
    const QByteArray pin = QByteArray(32, '\x07').toBase64();
    const struct {
        QByteArray json;
        bool understood;
    } cases[] = {
        {R"({"mode": "server", "addresses": ["https://cloud.example.com:8443"]})", true},
        {R"({"mode": "server", "addresses": ["https://a.example.com", "https://b.example.com"], "caFile": "/etc/q/ca.pem"})", true},
        {R"({"mode": "server", "addresses": ["https://a.example.com"], "pin": "sha256/)" + pin + R"("})", true},
        {R"({"mode": "server"})", false},
        {R"({"mode": "server", "addresses": []})", false},
        {R"({"mode": "server", "addresses": "https://a.example.com"})", false},
        {R"({"mode": "server", "addresses": ["http://a.example.com"]})", false}, // tokens travel only encrypted
        {R"({"mode": "server", "addresses": ["https://"]})", false},
        {R"({"mode": "server", "addresses": [5]})", false},
        {R"({"mode": "server", "addresses": ["https://a.example.com"], "caFile": ""})", false},
        {R"({"mode": "server", "addresses": ["https://a.example.com"], "pin": "md5/abc"})", false},
        {R"({"mode": "server", "addresses": ["https://a.example.com"], "pin": "sha256/AAAA"})", false},
    };
    for (const auto &c : cases) {
        const CloudConfiguration configuration = CloudConfiguration::fromJson(c.json, QStringLiteral("test"));
        EXPECT_EQ(configuration.mode, c.understood ? CloudConfiguration::Mode::Server : CloudConfiguration::Mode::Off) << c.json.constData();
        // The reason is empty exactly when the text was understood, so it can serve as the sign of
        // a failure.
        EXPECT_EQ(configuration.offReason.isEmpty(), c.understood) << c.json.constData();
    }
    const CloudConfiguration pinned = CloudConfiguration::fromJson(cases[2].json, QStringLiteral("test"));
    EXPECT_EQ(pinned.server.addresses, QStringList{QStringLiteral("https://a.example.com")});
    EXPECT_EQ(pinned.server.pinSha256, QByteArray(32, '\x07'));
    EXPECT_EQ(CloudConfiguration::fromJson(cases[1].json, QStringLiteral("test")).server.caFile, "/etc/q/ca.pem");
}

// The variable takes three forms: the word embedded with a colon and a path, the word off, or a
// JSON text. A word it cannot read gives Off, not the embedded default.
TEST(CloudConfigurationTest, TheEnvironmentVariableComesFirst)
{
    // The variable belongs to the whole process, so its value is kept here and put back at the end
    // for the tests that follow.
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
    // qgetenv returns an empty array for an unset variable as for an empty one; both end up unset.
    if (previous.isEmpty())
        qunsetenv(CloudConfiguration::kEnvironmentVariable);
    else
        qputenv(CloudConfiguration::kEnvironmentVariable, previous);
}

namespace {

// The service is one instance per process. Each test drops it in TearDown, which runs before the
// folder member is destroyed, so the database file still exists when the service lets go of it.
class CloudServiceTest : public ::testing::Test {
protected:
    void TearDown() override { CloudService::resetInstanceForTests(); }

    // Leaves the mode at its default, embedded. The key path is derived from the database path
    // rather than left at its default.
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
    CloudAuthOptions options;
    options.hashLimits = PasswordHasher::minimumLimits();
    options.secureStorage = std::make_shared<MemorySecureStorage>();
    // Neither nested nor folder exists yet; the start creates both.
    EXPECT_TRUE(run(service.start(embeddedAt(directory.filePath(QStringLiteral("nested/folder/cloud.sqlite"))), options)));
    ASSERT_TRUE(service.isAvailable());
    // Requests carry the sign-in of the default authentication instance, whoever signs in.
    const AuthUser user = valueOf(CloudAuth::instance().createUserWithEmailAndPassword(QStringLiteral("a@x.com"), QStringLiteral("secret1")));
    // An empty code means success. The same read is refused after the sign-out, through the same
    // service.
    EXPECT_EQ(codeOf(service.database()->get(QStringLiteral("global_users/") + user.uid)), QString());
    run(CloudAuth::instance().signOut());
    EXPECT_EQ(codeOf(service.database()->get(QStringLiteral("global_users/") + user.uid)), "permission-denied");
    EXPECT_TRUE(QFile::exists(directory.filePath(QStringLiteral("nested/folder/cloud.sqlite"))));
    // Off would give false on a fresh instance; the true below is the outcome of the first start.
    CloudConfiguration off;
    off.mode = CloudConfiguration::Mode::Off;
    EXPECT_TRUE(run(service.start(off))); // the first start holds
}

TEST_F(CloudServiceTest, FallsBackToLocalOnly)
{
    CloudConfiguration off;
    off.mode = CloudConfiguration::Mode::Off;
    off.offReason = QStringLiteral("switched off");
    // A deliberate Off counts as not available too: false, a null database and the configured
    // reason.
    EXPECT_FALSE(run(CloudService::instance().start(off)));
    EXPECT_FALSE(CloudService::instance().database());
    EXPECT_EQ(CloudService::instance().localOnlyReason(), "switched off");
    // Without the reset the next start would return the outcome of this one.
    CloudService::resetInstanceForTests();

    // A file where a folder should be.
    QFile blocker(directory.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of the path is a plain file, so no folder can be made there and the open fails.
    EXPECT_FALSE(run(CloudService::instance().start(embeddedAt(directory.filePath(QStringLiteral("blocker/cloud.sqlite"))))));
    EXPECT_FALSE(CloudService::instance().localOnlyReason().isEmpty());
    CloudService::resetInstanceForTests();

    // A damaged database file.
    QFile damaged(directory.filePath(QStringLiteral("damaged.sqlite")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // A SQLite file begins with a fixed header; these bytes do not, so SQLite will not take the
    // file for a database.
    damaged.write(QByteArray(8192, '\x5a'));
    damaged.close();
    EXPECT_FALSE(run(CloudService::instance().start(embeddedAt(damaged.fileName()))));
    EXPECT_TRUE(CloudService::instance().localOnlyReason().contains(QStringLiteral("failed-precondition")))
        << CloudService::instance().localOnlyReason().toStdString();
}

// The connection state follows the start: Connecting while it opens, then Connected for an open
// embedded file and Offline for local-only and for the server this build cannot reach.
TEST_F(CloudServiceTest, TellsTheConnectionState)
{
    using State = CloudService::ConnectionState;
    CloudConfiguration off;
    off.mode = CloudConfiguration::Mode::Off;
    CloudConfiguration server = CloudConfiguration::fromJson(R"({"mode": "server", "addresses": ["https://cloud.example.com"]})", "test");
    const struct {
        const char *name;
        CloudConfiguration configuration;
        State state;
        // What start() returns. It is true for the server as well, though the state is Offline: a
        // server configuration is kept, and its requests fail.
        bool available;
    } cases[] = {
        {"embedded", embeddedAt(directory.filePath(QStringLiteral("state.sqlite"))), State::Connected, true},
        {"off", off, State::Offline, false},
        {"server", server, State::Offline, true},
    };
    for (const auto &c : cases) {
        CloudService &service = CloudService::instance();
        EXPECT_EQ(service.connectionState(), State::Offline) << c.name;
        std::vector<State> seen;
        // addNotifier does not call back at once, so seen holds changes alone and not the initial
        // Offline. The notifier must stay in scope, since destroying it ends the notification.
        QPropertyNotifier notifier = service.bindableConnectionState().addNotifier([&] { seen.push_back(service.connectionState()); });
        EXPECT_EQ(run(service.start(c.configuration)), c.available) << c.name;
        // Exactly two changes: even Off passes through Connecting first.
        EXPECT_EQ(seen, (std::vector<State>{State::Connecting, c.state})) << c.name;
        CloudService::resetInstanceForTests();
    }
}

// A server configuration is kept (not local-only), but this build cannot reach a server: every
// request and listener answers "not-implemented".
TEST_F(CloudServiceTest, TheServerModeAnswersNotImplemented)
{
    CloudService &service = CloudService::instance();
    // True means that the configuration holds, not that the server was reached.
    ASSERT_TRUE(run(service.start(CloudConfiguration::fromJson(R"({"mode": "server", "addresses": ["https://cloud.example.com"]})", "test"))));
    const std::shared_ptr<CloudDatabase> database = service.database();
    EXPECT_EQ(codeOf(database->get(QStringLiteral("companies/c1"))), "not-implemented");
    EXPECT_EQ(codeOf(database->query(CloudQuery(QStringLiteral("companies/c1/offers")))), "not-implemented");
    EXPECT_EQ(codeOf(database->set(QStringLiteral("companies/c1"), {{"a", 1}})), "not-implemented");
    EXPECT_EQ(codeOf(database->probeReachability()), "not-implemented");
    EXPECT_EQ(codeOf(database->call(QStringLiteral("deleteAccount"), {})), "not-implemented");
    // Nor does this machine decide a sign-in for the server's accounts.
    EXPECT_EQ(codeOf(CloudAuth::instance().signInWithEmailAndPassword(QStringLiteral("a@x.com"), QStringLiteral("secret1"))), "not-implemented");
    QString error;
    CloudListenerRegistration registration = database->listen(
        QStringLiteral("companies/c1"), [](const CloudDocumentSnapshot &) { ADD_FAILURE() << "a snapshot without a server"; },
        [&](const CloudException &e) { error = e.code(); });
    EXPECT_TRUE(error.isEmpty()); // never inside the registration
    // The error is delivered through the event loop, so the loop has to turn before it can be
    // seen.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(error, "not-implemented");
}

TEST_F(CloudServiceTest, RunsTheServerModuleSetAtStartUp)
{
    auto module = std::make_shared<CloudServerModule>();
    module->addFunction(QStringLiteral("ping"), [](CloudFunctionCall) -> QCoro::Task<CloudMap> { co_return CloudMap{{"pong", true}}; });
    const QByteArray previous = qgetenv(CloudConfiguration::kEnvironmentVariable);
    const QString file = directory.filePath(QStringLiteral("module.sqlite"));
    // start() without arguments loads the configuration from the environment, so the variable has
    // to point at the test's own file.
    qputenv(CloudConfiguration::kEnvironmentVariable, ("embedded:" + file).toUtf8());
    CloudService &service = CloudService::instance();
    // The module has to be in place before the start, when the backend is opened with it.
    service.setServerModule(module);
    EXPECT_TRUE(run(service.start()));
    // Restored before the assertion below, so a failure there cannot leave the variable changed
    // for other tests.
    if (previous.isEmpty())
        qunsetenv(CloudConfiguration::kEnvironmentVariable);
    else
        qputenv(CloudConfiguration::kEnvironmentVariable, previous);
    ASSERT_TRUE(service.isAvailable());
    EXPECT_TRUE(valueOf(service.database()->call(QStringLiteral("ping"), {})).value("pong").toBool());
}

TEST_F(CloudServiceTest, RefusesAFileOfANewerSchema)
{
    const QString file = directory.filePath(QStringLiteral("cloud.sqlite"));
    {
        // The inner scope lets go of the backend before the file is edited from outside.
        auto database = valueOf(EmbeddedCloudBackend::open(file, secretKeyPathFor(file)));
        ASSERT_TRUE(database);
    }
    sqlite3 *raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &raw), SQLITE_OK);
    sqlite3_busy_timeout(raw, 5000);
    // Version 99 stands for a later schema: opening must refuse the file rather than work on
    // tables it does not know.
    ASSERT_EQ(sqlite3_exec(raw, "UPDATE cloud_meta SET value = 99 WHERE key = 'schema_version'", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    EXPECT_EQ(outcomeOf(EmbeddedCloudBackend::open(file, secretKeyPathFor(file))).code, "failed-precondition");
}

// Another program holds the file locked past the busy wait (five seconds of real time).
TEST_F(CloudServiceTest, ALockedFileMeansLocalOnly)
{
    const QString file = directory.filePath(QStringLiteral("locked.sqlite"));
    sqlite3 *holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &holder), SQLITE_OK);
    // The exclusive transaction is left open with a write in it, so no other connection can read
    // or write until the rollback.
    ASSERT_EQ(sqlite3_exec(holder, "CREATE TABLE other (x); BEGIN EXCLUSIVE; INSERT INTO other VALUES (1);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(run(CloudService::instance().start(embeddedAt(file))));
    // Other failures also return false, so the code in the reason tells that the lock was the
    // cause.
    EXPECT_TRUE(CloudService::instance().localOnlyReason().contains(QStringLiteral("unavailable")))
        << CloudService::instance().localOnlyReason().toStdString();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

// One database handle, taken before the sign-in, is used throughout. It is refused, then accepted,
// then refused again, so the credentials are looked up as requests are made and not fixed with the
// handle.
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
    // The user belongs to c1, so a write under c2 is refused although the sign-in is valid.
    EXPECT_EQ(codeOf(database->set("companies/c2/orders/o1", {{"total", 1.0}})), "permission-denied");

    run(auth.signOut());
    EXPECT_EQ(codeOf(database->set("companies/c1/orders/o1", {{"total", 1.0}})), "permission-denied");
}

TEST_F(CloudServiceTest, ACallDuringTheFirstStartWaitsForIt)
{
    CloudService &service = CloudService::instance();
    // The task runs up to its first wait and is left there, so the second call arrives while the
    // start is under way.
    auto first = service.start(embeddedAt(directory.filePath(QStringLiteral("cloud.sqlite"))));
    CloudConfiguration off;
    off.mode = CloudConfiguration::Mode::Off;
    // True although it asks for Off: it waits for the first start and returns that result.
    EXPECT_TRUE(run(service.start(off)));
    EXPECT_TRUE(run(std::move(first)));
}

TEST_F(CloudServiceTest, SignInMailGoesToTheConfiguredSmtpServer)
{
    QTemporaryDir received;
    ASSERT_TRUE(received.isValid());
    test::SmtpSink sink(received.path());
    ASSERT_GT(sink.port(), 0);
    const QString file = directory.filePath(QStringLiteral("cloud.sqlite"));
    const QByteArray json = QStringLiteral(R"({"mode": "embedded", "databasePath": "%1",
        "mail": {"host": "127.0.0.1", "port": %2, "security": "none", "sender": "Quorvalin <sign-in@quorvalin.test>"}})")
                                .arg(file)
                                .arg(sink.port())
                                .toUtf8();
    CloudConfiguration configuration = CloudConfiguration::fromJson(json, QStringLiteral("test"));
    // The JSON names the database but not the key, so the path is set by hand.
    configuration.secretKeyPath = secretKeyPathFor(file);
    // No mailTransport is set in these options; the SMTP settings from the configuration take its
    // place.
    CloudAuthOptions options;
    options.hashLimits = PasswordHasher::minimumLimits();
    options.secureStorage = std::make_shared<MemorySecureStorage>();
    ASSERT_TRUE(run(CloudService::instance().start(configuration, options)));

    CloudAuth &auth = CloudAuth::instance();
    run(auth.createUserWithEmailAndPassword(QStringLiteral("ayse@example.com"), QStringLiteral("secret1")));
    // The verification goes to the account just created, which is signed in by its creation.
    run(auth.sendEmailVerification());
    QFile envelope(QDir(received.path()).filePath(QStringLiteral("1.envelope")));
    ASSERT_TRUE(envelope.open(QIODevice::ReadOnly));
    // The envelope carries the bare address; the sender's display name is not part of it.
    EXPECT_EQ(envelope.readAll(), QByteArray("MAIL FROM sign-in@quorvalin.test\nRCPT TO ayse@example.com\n"));
}

TEST(CloudSecretTextTest, SealedTextOpensOnlyWithItsKey)
{
    const CloudSecretKey key = CloudSecretKey::fromBytes(QByteArray(CloudSecretKey::kSize, '\x11'));
    const CloudSecretKey other = CloudSecretKey::fromBytes(QByteArray(CloudSecretKey::kSize, '\x22'));
    // The letter Ş is two bytes in UTF-8, so the round trip also covers text outside ASCII.
    const QByteArray sealed = CloudSecretCipher::sealText(key, QStringLiteral("Hunter2-Şifre"));
    EXPECT_FALSE(sealed.contains("Hunter2"));
    EXPECT_NE(sealed, CloudSecretCipher::sealText(key, QStringLiteral("Hunter2-Şifre"))); // a fresh nonce each time
    EXPECT_EQ(CloudSecretCipher::openText(key, sealed), QStringLiteral("Hunter2-Şifre"));
    EXPECT_FALSE(CloudSecretCipher::openText(other, sealed));
    QByteArray tampered = sealed;
    // Flips one bit of the last byte: a single changed bit must make the opening fail, not return
    // altered text.
    tampered[tampered.size() - 1] = char(tampered[tampered.size() - 1] ^ 1);
    EXPECT_FALSE(CloudSecretCipher::openText(key, tampered));
    // A text cut short and one that was never sealed give an empty result as well.
    EXPECT_FALSE(CloudSecretCipher::openText(key, sealed.left(20)));
    EXPECT_FALSE(CloudSecretCipher::openText(key, QByteArray("plain text")));
}
