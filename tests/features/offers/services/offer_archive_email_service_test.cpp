/*
 * Drives the archive e-mail from the client service through the server function to a loopback SMTP
 * server, then reads back what that server wrote to disk. The fixture makes a certificate,
 * registers the server side with a transport that trusts it, and seeds two companies with members
 * and offers. A test starts a sink first, because its port has to go into the stored settings, and
 * then sends as a chosen user. Outcomes are read from three places: the returned flag, the
 * captured debug log and the files in the received folder. That folder, the database and the
 * trusted certificate path are shared by the steps of a test, so they are reset between steps
 * where needed.
 */
#include "core/firebase/firebase_connectivity_guard.h"
#include "features/offers/server/offer_archive_email_server_function.h"
#include "features/offers/server/offer_server_side.h"
#include "features/offers/services/offer_archive_email_service.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/mail/smtp_mail_transport.h"
#include "support/debug_log_capture.h"
#include "support/smtp_sink.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <functional>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

const QString kSinkPassword = QStringLiteral("Hunter2-Secret"); // the one the loopback sink accepts
const QString kArchiveConfig = QStringLiteral("companies/c1/offer_archive_config/settings");
const QByteArray kArchivePdf("%PDF-1.7\n\x00\x01\xff archived offer", 26);

// The number is simply the id, here "o1", while the stored offer has number 18F2A. A mail showing
// 18F2A therefore proves that its texts come from the stored document and not from the object the
// client passes in.
Offer archiveTestOffer(const QString &id)
{
    Offer::Fields fields;
    fields.id = id;
    fields.offerNumber = id;
    return Offer(fields);
}

// The archive e-mail from the client's call to the loopback SMTP server: company c1 with the
// offer o1 of "staff" (createQuotes), shared with "viewer", and o2 whose customer is no text;
// "stranger" is a member who may not view o1; "outsider" belongs to c2. The server side trusts the test's own certificate.
class OfferArchiveEmailServiceTest : public CloudDatabaseTest {
protected:
    // The order matters: the certificate must exist before the transport is given its path, and
    // the database is reopened with the server module before the seed is written, so the data
    // lands in the instance the tests use.
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        ASSERT_TRUE(certificates.isValid());
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1", "-keyout", keyFile(), "-out", certificateFile()});
        ASSERT_TRUE(openssl.waitForFinished(30000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
        trustedCa = certificateFile();

        auto module = std::make_shared<CloudServerModule>();
        // The factory captures the fixture and reads trustedCa each time a transport is made, not
        // at registration. A test can therefore change the trusted certificate between two sends
        // without reopening the database.
        OfferServerSide::registerIn(*module, QStringLiteral("root@example.com"), [this](const SmtpSettings &settings) {
            SmtpSettings trusting = settings;
            trusting.caFile = trustedCa;
            trusting.timeout = 20s;
            return std::make_shared<SmtpMailTransport>(trusting);
        });
        reopen(module);
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        // A member takes two documents: a global one that ties the user to a company, and one
        // inside the company with the permission flags. The flags are taken by value because name
        // and e-mail are added to them before the write.
        const auto member = [&seed](const char *uid, const char *company, CloudMap flags) {
            seed.set(QStringLiteral("global_users/") + QString::fromLatin1(uid), {{"companyId", company}, {"isActive", true}});
            flags.insert("name", uid);
            flags.insert("email", QString::fromLatin1(uid) + "@x.com");
            seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), QString::fromLatin1(uid)), flags);
        };
        member("staff", "c1", {{"createQuotes", true}});
        member("viewer", "c1", {});
        member("stranger", "c1", {{"createQuotes", true}});
        member("outsider", "c2", {{"isManager", true}});
        // The customer title contains "{number}" on purpose: filling the body template must not
        // replace it a second time. The visibility list is what lets "viewer" send this offer
        // without having created it.
        seed.set("companies/c1/modular_tank/root/offers/o1",
                 {{"id", "o1"},
                  {"offerNumber", "18F2A"},
                  {"customerTitle", "Işık {number} Yapı"},
                  {"createdByUserId", "staff"},
                  {"visibleToUserIds", CloudArray{CloudValue("viewer")}}});
        seed.set("companies/c1/modular_tank/root/offers/o2", {{"id", "o2"}, {"customerTitle", 5}, {"createdByUserId", "staff"}});
        // An empty code means that the operation went through; the same comparison is used for the
        // other direct writes.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
        ASSERT_TRUE(QDir().mkpath(received()));
    }

    QString keyFile() const { return certificates.filePath(QStringLiteral("key.pem")); }
    QString certificateFile() const { return certificates.filePath(QStringLiteral("certificate.pem")); }
    QString received() const { return certificates.filePath(QStringLiteral("received")); }
    // A missing file and an empty one both give an empty array. The checks that nothing arrived
    // rely on this, as the sink may never have created the file.
    QByteArray receivedFile(const char *name) const
    {
        QFile file(QDir(received()).filePath(QString::fromLatin1(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The folder is made again straight away because the sinks and the file readers expect it to
    // exist.
    void clearReceived()
    {
        QDir(received()).removeRecursively();
        QDir().mkpath(received());
    }

    // The settings are complete and can send, so a test changes a single entry to get its failure.
    // The second recipient has a space on both sides, and the envelope check expects the address
    // without them.
    CloudMap sendableConfig(int port, bool useSsl)
    {
        return {{"enabled", true},
                {"smtpHost", "127.0.0.1"},
                {"smtpPort", port},
                {"smtpUsername", "archive-user"},
                {"smtpPassword", kSinkPassword},
                {"fromEmail", "archive@quorvalin.test"},
                {"useSsl", useSsl},
                {"ignoreBadCertificate", false},
                {"recipientEmails", CloudArray{CloudValue("first@example.test"), CloudValue(" second@example.test ")}}};
    }
    // The assertion leaves just this helper when it fails; the calling test goes on with its next
    // statement.
    void storeConfig(const CloudMap &config) { ASSERT_EQ(codeOf(admin->set(kArchiveConfig, config)), QString()); }

    // The resolver points at company c1 whoever the user is. For "outsider" this makes a request
    // into a foreign company, which the server has to turn down. The connection is shared with the
    // returned function and so lives as long as the service that holds it.
    OfferArchiveEmailService::ScopeResolver scopeOf(const QString &uid)
    {
        std::shared_ptr<CloudDatabase> connection = backend->connect([this, uid] { return signedIn(uid); });
        return [connection]() -> std::optional<FirestorePathResolver> {
            return FirestorePathResolver(connection, QStringLiteral("c1"), QStringLiteral("modular_tank"));
        };
    }
    // The four dependencies come in a fixed order: whether the cloud is used at all, the scope,
    // the connectivity check and the language. The check here finishes at once, so it never blocks
    // a send.
    OfferArchiveEmailService serviceFor(const QString &uid, const QString &language = QStringLiteral("en"))
    {
        return OfferArchiveEmailService({[] { return true; }, scopeOf(uid), []() -> QCoro::Task<void> { co_return; },
                                         [language] { return language; }});
    }
    bool send(const QString &uid, const QString &offerId = QStringLiteral("o1"), const QString &name = QStringLiteral("Işık 18F2A.pdf"),
              const QByteArray &pdf = kArchivePdf)
    {
        return run(serviceFor(uid).sendArchiveEmailIfConfigured(archiveTestOffer(offerId), pdf, name));
    }
    // The answer of the server function itself, for a signed-in member.
    CloudMap callAs(const QString &uid)
    {
        // Signs in on the fixture's own database connection. The service helper opens a separate
        // connection per user instead, so the two ways of calling don't depend on each other.
        signInAs(uid);
        return valueOf(database->call(OfferArchiveEmailServerFunction::kName, {{"productId", "modular_tank"},
                                                                             {"offerId", "o1"},
                                                                             {"attachmentName", "o.pdf"},
                                                                             {"pdf", kArchivePdf}}));
    }

    // Sender, subject, body (line breaks as "|") and "name type hex" of each attachment, as Python's
    // mail parser reads the first received message.
    QStringList parsedMessage() const
    {
        QProcess parser;
        parser.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, email, email.policy\n"
                                     "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)\n"
                                     "print(m['from'])\n"
                                     "print(m['subject'])\n"
                                     "print(m.get_body(('plain',)).get_content().replace('\\r', '').rstrip('\\n').replace('\\n', '|'))\n"
                                     "for a in m.iter_attachments():\n"
                                     "    print(a.get_filename(), a.get_content_type(), a.get_payload(decode=True).hex())\n"),
                      QDir(received()).filePath(QStringLiteral("1.eml"))});
        parser.waitForFinished(15000);
        return QString::fromUtf8(parser.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Reads the database file together with its write-ahead log. SQLite in that mode puts fresh
    // writes in the "-wal" file first, so looking at the main file alone could miss a password
    // that had just been stored as plain text.
    QByteArray storedBytes() const
    {
        QByteArray bytes;
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(filePath() + suffix);
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

    static QStringList archiveLines(const DebugLogCapture &log) { return log.lines().filter(QStringLiteral("Offer archive email")); }

    QTemporaryDir certificates;
    // Read by the transport factory at each send; set it before sending to change which
    // certificate is accepted.
    QString trustedCa;
};

} // namespace

// Each row changes the TLS mode, the sender and the language together. The expected subject
// follows the language of the calling user, while the body and the attachment must be equal in
// both rows.
TEST_F(OfferArchiveEmailServiceTest, ThePdfGoesToEveryArchiveAddressOverStarttlsAndImplicitTls)
{
    const struct {
        const char *mode;
        bool useSsl;
        const char *sender; // the creator, or a member the offer is shared with
        const char *language;
        const char *subject;
    } rows[] = {
        {"starttls", false, "staff", "tr", "Quorvalin Teklif Arşivi: 18F2A"},
        {"implicit", true, "viewer", "en", "Quorvalin Offer Archive: 18F2A"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.mode);
        // Without this the second row could read the first row's mail, since the parser opens
        // "1.eml".
        clearReceived();
        SmtpSink sink(received(), {QString::fromLatin1(row.mode), certificateFile(), keyFile()});
        ASSERT_GT(sink.port(), 0);
        storeConfig(sendableConfig(sink.port(), row.useSsl));
        DebugLogCapture log;
        const OfferArchiveEmailService service = serviceFor(QString::fromLatin1(row.sender), QString::fromLatin1(row.language));
        EXPECT_TRUE(run(service.sendArchiveEmailIfConfigured(archiveTestOffer("o1"), kArchivePdf, QStringLiteral("Işık 18F2A.pdf"))));

        // The envelope is checked apart from the headers, because it is what decides where the
        // mail is delivered.
        EXPECT_EQ(receivedFile("1.envelope"),
                  QByteArray("MAIL FROM archive@quorvalin.test\nRCPT TO first@example.test\nRCPT TO second@example.test\n"));
        EXPECT_TRUE(receivedFile("logins").startsWith("archive-user Hunter2-Secret"));
        const QStringList message = parsedMessage();
        // Four lines stand for sender, subject, body and exactly one attachment. A second
        // attachment would add a fifth, and a missing one would leave three.
        ASSERT_EQ(message.size(), 4) << message.join('\n').toStdString();
        EXPECT_EQ(message.at(0), "Quorvalin <archive@quorvalin.test>");
        EXPECT_EQ(message.at(1), QString::fromUtf8(row.subject));
        EXPECT_EQ(message.at(2), "#18F2A|Işık {number} Yapı") << "the customer title is inserted as it is";
        EXPECT_EQ(message.at(3), "Işık 18F2A.pdf application/pdf " + QString::fromLatin1(kArchivePdf.toHex()));
        // A successful send writes no archive line, so any line found here is a failure report and
        // is printed with the assertion.
        EXPECT_TRUE(archiveLines(log).isEmpty()) << archiveLines(log).join('\n').toStdString();
        EXPECT_FALSE(log.lines().join('\n').contains(kSinkPassword));
    }
}

// Two outcomes are told apart. Settings that are absent, switched off or incomplete return false
// silently, whereas unreadable settings and an invalid message return false and leave one debug
// line that names the failed step.
TEST_F(OfferArchiveEmailServiceTest, SettingsThatCannotSendSendNothing)
{
    SmtpSink sink(received(), {QStringLiteral("starttls"), certificateFile(), keyFile()});
    ASSERT_GT(sink.port(), 0);
    using Change = std::function<void(CloudMap &)>;
    const struct {
        const char *what;
        Change change; // null: no document at all
        const char *line; // the debug line's start; empty: none
    } rows[] = {
        {"no settings saved", nullptr, ""},
        {"switched off", [](CloudMap &c) { c.insert("enabled", false); }, ""},
        {"no recipient", [](CloudMap &c) { c.insert("recipientEmails", CloudArray{CloudValue("  ")}); }, ""},
        {"port out of range", [](CloudMap &c) { c.insert("smtpPort", 0); }, ""},
        {"no password", [](CloudMap &c) { c.remove("smtpPassword"); }, ""},
        {"unreadable settings", [](CloudMap &c) { c.insert("smtpHost", 5); }, "Offer archive email config fetch failed: "},
        {"a sender that is no address", [](CloudMap &c) { c.insert("fromEmail", "archive at quorvalin"); },
         "Offer archive email send failed: invalid-message"},
    };
    for (const auto &row : rows) {
        // Removing the document first keeps one row's settings from reaching the next, and leaves
        // the first row with no document.
        ASSERT_EQ(codeOf(admin->remove(kArchiveConfig)), QString());
        if (row.change) {
            CloudMap config = sendableConfig(sink.port(), false);
            row.change(config);
            storeConfig(config);
        }
        DebugLogCapture log;
        EXPECT_FALSE(send("staff")) << row.what;
        const QStringList lines = archiveLines(log);
        // The pointer is wrapped in a byte array to test the text for emptiness; an empty text
        // means that the row must log nothing.
        if (QByteArray(row.line).isEmpty()) {
            EXPECT_TRUE(lines.isEmpty()) << row.what;
        } else {
            ASSERT_EQ(lines.size(), 1) << row.what;
            EXPECT_TRUE(lines.first().startsWith(QString::fromLatin1(row.line))) << row.what << ": " << lines.first().toStdString();
        }
    }
    // Checked once after the loop, which covers all rows because the sink and its folder stay the
    // same throughout. No login means that the refusals came before the server was given any
    // credentials.
    EXPECT_TRUE(receivedFile("logins").isEmpty());
    EXPECT_TRUE(receivedFile("1.eml").isEmpty());
}

// The settings are valid in each row, so a refusal comes from the request itself: who asks, which
// offer, which file name or which bytes. The client turns each one into false plus a single log
// line starting with the error code.
TEST_F(OfferArchiveEmailServiceTest, RefusedRequestsSendNothingAndSayWhy)
{
    SmtpSink sink(received(), {QStringLiteral("starttls"), certificateFile(), keyFile()});
    ASSERT_GT(sink.port(), 0);
    storeConfig(sendableConfig(sink.port(), false));
    // A member without access gets permission-denied, but a manager of another company gets
    // not-found, the same answer as for an offer that doesn't exist. The last row has a number as
    // its customer title, so the offer is found but can't be read, which gives
    // failed-precondition.
    const struct {
        const char *what;
        const char *uid;
        const char *offerId;
        QString name;
        QByteArray pdf;
        const char *code;
    } rows[] = {
        {"a member who may not view the offer", "stranger", "o1", "o.pdf", kArchivePdf, "permission-denied"},
        {"another company's manager", "outsider", "o1", "o.pdf", kArchivePdf, "not-found"},
        {"an offer that does not exist", "staff", "o404", "o.pdf", kArchivePdf, "not-found"},
        {"a name with a folder", "staff", "o1", "../o.pdf", kArchivePdf, "invalid-argument"},
        {"a name that is no PDF", "staff", "o1", "o.exe", kArchivePdf, "invalid-argument"},
        {"a header in the name", "staff", "o1", "o\r\nBcc: x@example.test.pdf", kArchivePdf, "invalid-argument"},
        {"no PDF", "staff", "o1", "o.pdf", QByteArray(), "invalid-argument"},
        {"an offer id naming a path", "staff", "o1/../../o1", "o.pdf", kArchivePdf, "invalid-argument"},
        {"an offer that cannot be read", "staff", "o2", "o.pdf", kArchivePdf, "failed-precondition"},
    };
    for (const auto &row : rows) {
        DebugLogCapture log;
        EXPECT_FALSE(send(QString::fromLatin1(row.uid), QString::fromLatin1(row.offerId), row.name, row.pdf)) << row.what;
        const QStringList lines = archiveLines(log);
        ASSERT_EQ(lines.size(), 1) << row.what;
        EXPECT_TRUE(lines.first().startsWith(QStringLiteral("Offer archive email send failed: ") + QString::fromLatin1(row.code)))
            << row.what << ": " << lines.first().toStdString();
    }
    EXPECT_TRUE(receivedFile("logins").isEmpty());
    EXPECT_TRUE(receivedFile("1.eml").isEmpty());
    // With nobody signed in and no arguments at all, the answer must be about the missing sign-in
    // and not about the arguments.
    signInAs(QString());
    EXPECT_EQ(codeOf(database->call(OfferArchiveEmailServerFunction::kName, CloudMap())), "unauthenticated");
}

TEST_F(OfferArchiveEmailServiceTest, ThePasswordStaysOutOfTheFileTheLogAndEveryError)
{
    // The letter outside ASCII makes the encoding matter: the stored file is searched for the
    // UTF-8 bytes, while the log and the errors are searched as text.
    const QString wrongPassword = QStringLiteral("Wrong-Pässword-5151");
    SmtpSink sink(received(), {QStringLiteral("starttls"), certificateFile(), keyFile()});
    ASSERT_GT(sink.port(), 0);
    CloudMap refused = sendableConfig(sink.port(), false);
    refused.insert("smtpPassword", wrongPassword);
    storeConfig(refused);
    EXPECT_FALSE(storedBytes().contains(wrongPassword.toUtf8())) << "sealed at rest";

    DebugLogCapture log;
    EXPECT_FALSE(send("staff"));
    // The service returns just a flag, so the function is also called directly to inspect the
    // error text it hands to a client.
    const CloudMap answer = callAs("staff");
    EXPECT_FALSE(answer.value("sent").toBool());
    EXPECT_EQ(answer.value("failedStep").toText(), "send");
    EXPECT_TRUE(answer.value("error").toText().startsWith("authentication-failed"));
    EXPECT_FALSE(answer.value("error").toText().contains(wrongPassword));
    // Counted after both calls: the service logs its failure once, and the direct call must add no
    // archive line.
    ASSERT_EQ(archiveLines(log).size(), 1);
    EXPECT_TRUE(archiveLines(log).first().startsWith("Offer archive email send failed: authentication-failed"));
    EXPECT_FALSE(log.lines().join('\n').contains(wrongPassword));
    EXPECT_TRUE(receivedFile("1.eml").isEmpty());

    // "Ignore certificate warnings" never lets the login go to a server nobody vouches for.
    clearReceived();
    CloudMap untrusted = sendableConfig(sink.port(), false);
    untrusted.insert("ignoreBadCertificate", true);
    storeConfig(untrusted);
    // The path names a file that doesn't exist, so the running sink's certificate no longer has an
    // authority behind it. The password is the right one this time, which leaves TLS as the reason
    // for the failure.
    trustedCa = certificates.filePath(QStringLiteral("missing-ca.pem"));
    // The capture still holds the line from the refused login; without clearing it the count below
    // would be two.
    log.clear();
    EXPECT_FALSE(send("staff"));
    ASSERT_EQ(archiveLines(log).size(), 1);
    EXPECT_TRUE(archiveLines(log).first().startsWith("Offer archive email send failed: tls-failed"));
    EXPECT_FALSE(log.lines().join('\n').contains(kSinkPassword));
    EXPECT_TRUE(receivedFile("logins").isEmpty()) << "no credentials before the certificate is trusted";
    EXPECT_TRUE(receivedFile("1.eml").isEmpty());
    EXPECT_FALSE(storedBytes().contains(kSinkPassword.toUtf8()));
}

// The three services differ in how early they stop. The counter shows whether the scope was asked
// for, and so pins the order: local-only check, then connectivity check, then scope.
TEST_F(OfferArchiveEmailServiceTest, LocalOnlyNoCompanyOrABlockedCloudAskNothing)
{
    int scopes = 0;
    const auto countingScope = [&scopes]() -> std::optional<FirestorePathResolver> {
        ++scopes;
        return std::nullopt;
    };
    const auto passes = []() -> QCoro::Task<void> { co_return; };
    const auto english = [] { return QStringLiteral("en"); };
    DebugLogCapture log;

    const OfferArchiveEmailService localOnly({[] { return false; }, countingScope, passes, english});
    EXPECT_FALSE(run(localOnly.sendArchiveEmailIfConfigured(archiveTestOffer("o1"), kArchivePdf, "o.pdf")));
    EXPECT_EQ(scopes, 0);

    const OfferArchiveEmailService noCompany({[] { return true; }, countingScope, passes, english});
    // Having no company is a normal state and not an error: the scope is asked once, returns
    // nothing, and the send ends with false and no log line.
    EXPECT_FALSE(run(noCompany.sendArchiveEmailIfConfigured(archiveTestOffer("o1"), kArchivePdf, "o.pdf")));
    EXPECT_EQ(scopes, 1);
    EXPECT_TRUE(archiveLines(log).isEmpty());

    const OfferArchiveEmailService blocked({[] { return true; }, countingScope,
                                            []() -> QCoro::Task<void> {
                                                throw FirebaseConnectivityBlockedException();
                                                // Never reached, but its presence makes the lambda a
                                                // coroutine. The exception is then kept in the task
                                                // and appears when the task is awaited, as it would
                                                // from a real asynchronous check.
                                                co_return;
                                            },
                                            english});
    EXPECT_FALSE(run(blocked.sendArchiveEmailIfConfigured(archiveTestOffer("o1"), kArchivePdf, "o.pdf")));
    // Still one, from the service before: a blocked cloud stops the send before the scope is
    // resolved.
    EXPECT_EQ(scopes, 1);
    ASSERT_EQ(archiveLines(log).size(), 1);
    // The line break in the expected prefix pins the end of the message, so nothing more may
    // follow on its first line.
    EXPECT_TRUE(archiveLines(log).first().startsWith("Offer archive email config fetch failed: the cloud cannot be reached\n"));
}
