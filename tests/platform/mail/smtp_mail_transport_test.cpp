/*
 * Checks SmtpMailTransport against local servers: a sink that leaves what it receives as files in
 * a folder, and bare TCP listeners that never answer. Each test starts its server first, because
 * the port goes into the settings, then sends a sample message and looks at the files or at the
 * error code. The TLS tests share a fixture that makes a new certificate for each test. Where a
 * send with credentials fails, the error text is also searched for the password.
 */
#include "platform/mail/mail_exception.h"
#include "platform/mail/smtp_mail_transport.h"
#include "support/coded_outcome.h"
#include "support/smtp_sink.h"
#include "support/coroutines.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// One message with the cases that are easily damaged on the way: names, a subject and a file name
// outside ASCII, two recipients, a line holding only a dot, and binary bytes.
MailMessage sampleMessage()
{
    // In SMTP a line with a single dot ends the message, so the sender has to double it and the
    // receiver to undo that. The attachment gives its length because a C string would end at the
    // NUL inside it; 20 covers the 19 bytes written and the literal's closing NUL.
    return MailMessage(QStringLiteral("Quorvalin Arşiv <archive@quorvalin.test>"),
                       {QStringLiteral("buyer@example.test"), QStringLiteral("Ayşe <ayse@example.test>")},
                       QStringLiteral("Teklif 2026-0042 — Özet"),
                       QStringLiteral("Merhaba,\n.\nA line that starts with a dot stays.\n"),
                       {MailAttachment{QStringLiteral("teklif özeti.pdf"), QStringLiteral("application/pdf"),
                                       QByteArray("%PDF-1.7\n\x00\x01\xff binary", 20)}});
}

TEST(SmtpMailTransportTest, deliversMessageWithAttachmentToLoopbackServer)
{
    QTemporaryDir received;
    ASSERT_TRUE(received.isValid());
    test::SmtpSink sink(received.path());
    ASSERT_GT(sink.port(), 0);

    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = sink.port();
    // Sending in the clear works here because no username or password is set. With them the
    // transport refuses, as neverSendsCredentialsWithoutTls shows.
    settings.security = SmtpSettings::Security::None;
    settings.timeout = 20s;
    SmtpMailTransport transport(settings);
    const MailMessage message = sampleMessage();
    test::run(transport.send(message));

    QFile envelope(QDir(received.path()).filePath(QStringLiteral("1.envelope")));
    ASSERT_TRUE(envelope.open(QIODevice::ReadOnly));
    EXPECT_EQ(envelope.readAll(),
              QByteArray("MAIL FROM archive@quorvalin.test\nRCPT TO buyer@example.test\nRCPT TO ayse@example.test\n"));

    // Python's own mail parser reads the message back: subject, body, attachment bytes.
    QProcess parser;
    // The script prints the subject, the body and then one line for each attachment. Line ends in
    // the body become "|" so that it stays on one line, and attachment bytes are printed as hex so
    // that binary data survives the text output.
    parser.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, email, email.policy, hashlib\n"
                                 "m = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)\n"
                                 "print(m['subject'])\n"
                                 "print(m.get_body(('plain',)).get_content().replace('\\n', '|'))\n"
                                 "for a in m.iter_attachments():\n"
                                 "    print(a.get_filename(), a.get_content_type(), a.get_payload(decode=True).hex())\n"),
                  QDir(received.path()).filePath(QStringLiteral("1.eml"))});
    ASSERT_TRUE(parser.waitForFinished(15000));
    // Three printed lines split into four parts, the last one empty after the final line end, so
    // the check below asks for at least three.
    const QStringList lines = QString::fromUtf8(parser.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3) << parser.readAllStandardError().toStdString();
    EXPECT_EQ(lines.at(0), message.subject());
    // The dot came back single, and the text after it shows that the message wasn't cut off there.
    EXPECT_EQ(lines.at(1), QStringLiteral("Merhaba,|.|A line that starts with a dot stays.|"));
    EXPECT_EQ(lines.at(2), QStringLiteral("teklif özeti.pdf application/pdf ")
                               + QString::fromLatin1(message.attachments().first().bytes.toHex()));
}

// A server certificate for 127.0.0.1, signed by itself; the test trusts it through the CA file.
class TlsSmtpTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test goes on without its
    // certificate.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QProcess openssl;
        // -nodes leaves the key without a passphrase, so nothing has to be typed when it is
        // loaded. The address is also given as subjectAltName, where a TLS client looks when it
        // checks an IP address. Two days are enough because each test makes its own certificate.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), keyFile(),
                       QStringLiteral("-out"), certificateFile()});
        // Also false when openssl can't be started, so a machine without it fails here and not
        // later in the handshake.
        ASSERT_TRUE(openssl.waitForFinished(30000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
        ASSERT_TRUE(QDir().mkpath(received()));
    }

    QString keyFile() const { return dir.filePath(QStringLiteral("key.pem")); }
    QString certificateFile() const { return dir.filePath(QStringLiteral("certificate.pem")); }
    QString received() const { return dir.filePath(QStringLiteral("received")); }
    // A missing file reads as empty, so "no sign-in recorded" can be checked without knowing
    // whether the sink made the file.
    QByteArray logins() const
    {
        QFile file(QDir(received()).filePath(QStringLiteral("logins")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool delivered() const { return QFile::exists(QDir(received()).filePath(QStringLiteral("1.eml"))); }

    // Settings with which a send succeeds: a trusted certificate and a login the sink accepts. The
    // failing tests change the CA file or the password, so the error they get can be traced to
    // that change.
    SmtpSettings settings(int port, SmtpSettings::Security security) const
    {
        SmtpSettings result;
        result.host = QStringLiteral("127.0.0.1");
        result.port = port;
        result.security = security;
        result.username = QStringLiteral("archive-user");
        result.password = QStringLiteral("Hunter2-Secret");
        result.caFile = certificateFile();
        result.timeout = 20s;
        return result;
    }

    // The key, the certificate and the received mail lie in this folder and are removed with it
    // after each test.
    QTemporaryDir dir;
};

TEST_F(TlsSmtpTest, signsInAndDeliversOverStarttlsAndImplicitTls)
{
    // The string sets up the sink and the enum value the transport, and the two have to match:
    // STARTTLS begins in the clear and is upgraded, while implicit TLS begins with the handshake.
    const std::vector<std::pair<const char *, SmtpSettings::Security>> modes = {
        {"starttls", SmtpSettings::Security::StartTls}, {"implicit", SmtpSettings::Security::ImplicitTls}};
    for (const auto &[mode, security] : modes) {
        // Emptied for each round. Otherwise the files of the STARTTLS round would satisfy
        // delivered() and logins() in the second round even if nothing arrived.
        QDir(received()).removeRecursively();
        QDir().mkpath(received());
        test::SmtpSink sink(received(), {QString::fromLatin1(mode), certificateFile(), keyFile()});
        ASSERT_GT(sink.port(), 0) << mode;
        SmtpMailTransport transport(settings(sink.port(), security));
        test::run(transport.send(sampleMessage()));
        EXPECT_TRUE(delivered()) << mode;
        EXPECT_TRUE(logins().startsWith("archive-user Hunter2-Secret")) << mode;
    }
}

TEST_F(TlsSmtpTest, untrustedCertificateStopsBeforeCredentials)
{
    test::SmtpSink sink(received(), {QStringLiteral("starttls"), certificateFile(), keyFile()});
    ASSERT_GT(sink.port(), 0);
    SmtpSettings untrusting = settings(sink.port(), SmtpSettings::Security::StartTls);
    untrusting.caFile = dir.filePath(QStringLiteral("missing-ca.pem")); // trusts nothing
    SmtpMailTransport transport(untrusting);
    const test::CodedOutcome<void> failed = test::outcomeOf(transport.send(sampleMessage()));
    const QString message = failed.message;
    EXPECT_EQ(failed.code.toStdString(), MailException::kTlsFailed);
    EXPECT_FALSE(message.contains(untrusting.password));
    // The username and password are the accepted ones, so a transport that went on after the
    // failed check would have signed in and left a record.
    EXPECT_TRUE(logins().isEmpty());
    EXPECT_FALSE(delivered());
}

TEST_F(TlsSmtpTest, rejectedSignInKeepsThePasswordOutOfTheError)
{
    test::SmtpSink sink(received(), {QStringLiteral("starttls"), certificateFile(), keyFile()});
    ASSERT_GT(sink.port(), 0);
    SmtpSettings wrong = settings(sink.port(), SmtpSettings::Security::StartTls);
    wrong.timeout = 5s;
    wrong.password = QStringLiteral("Not-The-Password-99");
    SmtpMailTransport transport(wrong);
    const test::CodedOutcome<void> failed = test::outcomeOf(transport.send(sampleMessage()));
    const QString message = failed.message;
    // The CA file is the right one here, so TLS succeeds and the error has to name the sign-in and
    // not the connection.
    EXPECT_EQ(failed.code.toStdString(), MailException::kAuthenticationFailed);
    EXPECT_FALSE(message.contains(wrong.password));
    EXPECT_FALSE(delivered());
}

TEST(SmtpMailTransportTest, neverSendsCredentialsWithoutTls)
{
    // A bare listener is enough, as no SMTP dialogue is expected. An attempted connection would
    // wait in its queue and be found by the last check.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = listener.serverPort();
    settings.security = SmtpSettings::Security::None;
    settings.username = QStringLiteral("archive-user");
    settings.password = QStringLiteral("Hunter2-Secret");
    SmtpMailTransport transport(settings);

    const test::CodedOutcome<void> failed = test::outcomeOf(transport.send(sampleMessage()));
    const QString message = failed.message;
    EXPECT_EQ(failed.code.toStdString(), MailException::kInsecureCredentials);
    EXPECT_FALSE(message.contains(settings.password));
    // Refused before any connection was made.
    EXPECT_FALSE(listener.waitForNewConnection(0));
}

TEST(SmtpMailTransportTest, starttlsIsRequiredNotDowngraded)
{
    QTemporaryDir received;
    test::SmtpSink sink(received.path());
    ASSERT_GT(sink.port(), 0);
    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = sink.port();
    // Asks for an upgrade from a sink started without a TLS mode or certificate.
    settings.security = SmtpSettings::Security::StartTls;
    settings.username = QStringLiteral("archive-user");
    settings.password = QStringLiteral("Hunter2-Secret");
    settings.timeout = 20s;
    SmtpMailTransport transport(settings);

    // The sink offers no STARTTLS: the transport stops instead of going on in the clear.
    const test::CodedOutcome<void> failed = test::outcomeOf(transport.send(sampleMessage()));
    const QString message = failed.message;
    EXPECT_EQ(failed.code.toStdString(), MailException::kTlsFailed);
    EXPECT_FALSE(message.contains(settings.password));
    EXPECT_FALSE(message.contains(settings.username));
    // This sink would take mail in the clear, as the first test shows, so a fall back to plain
    // SMTP would have left this file.
    EXPECT_FALSE(QFile::exists(QDir(received.path()).filePath(QStringLiteral("1.eml"))));
}

TEST(SmtpMailTransportTest, silentServerEndsAtTheTimeLimit)
{
    QTcpServer silent; // accepts connections (the kernel does) but never greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = silent.serverPort();
    settings.security = SmtpSettings::Security::None;
    // Connecting succeeds, so the limit has to cover the wait for the greeting too. It is short
    // because the test lasts at least that long.
    settings.timeout = 300ms;
    SmtpMailTransport transport(settings);
    EXPECT_EQ(test::codeOf(transport.send(sampleMessage())).toStdString(), MailException::kDeadlineExceeded);
}

TEST(SmtpMailTransportTest, unusableServerAddressIsRefused)
{
    // None of these is a bare host name or address: one is empty, the others carry a path, a user
    // part or a space. No server is started, and the expected code is the one for an invalid
    // message, not one for a failed connection.
    for (const QString &host : {QString(), QStringLiteral("evil.test/path"), QStringLiteral("user@host"),
                                QStringLiteral("host name")}) {
        SmtpSettings settings;
        settings.host = host;
        SmtpMailTransport transport(settings);
        EXPECT_EQ(test::codeOf(transport.send(sampleMessage())).toStdString(), MailException::kInvalidMessage)
            << host.toStdString();
    }
}

} // namespace
