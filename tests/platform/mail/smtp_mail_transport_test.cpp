#include "platform/mail/mail_exception.h"
#include "platform/mail/smtp_mail_transport.h"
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

// The loopback SMTP server (aiosmtpd) that writes what it receives into a folder.
class SmtpSink {
public:
    explicit SmtpSink(const QString &folder)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(QUORVALIN_TEST_DATA "/mail/smtp_sink.py"), folder});
        if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(15000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~SmtpSink()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

MailMessage sampleMessage()
{
    return MailMessage(QStringLiteral("Quorvalin Arşiv <archive@quorvalin.test>"),
                       {QStringLiteral("buyer@example.test"), QStringLiteral("Ayşe <ayse@example.test>")},
                       QStringLiteral("Teklif 2026-0042 — Özet"),
                       QStringLiteral("Merhaba,\n.\nA line that starts with a dot stays.\n"),
                       {MailAttachment{QStringLiteral("teklif özeti.pdf"), QStringLiteral("application/pdf"),
                                       QByteArray("%PDF-1.7\n\x00\x01\xff binary", 20)}});
}

QString failureOf(QCoro::Task<void> &&task, QString *message = nullptr)
{
    try {
        test::run(std::move(task));
    } catch (const MailException &error) {
        if (message)
            *message = error.message();
        return error.code();
    }
    return QStringLiteral("(no failure)");
}

TEST(SmtpMailTransportTest, deliversMessageWithAttachmentToLoopbackServer)
{
    QTemporaryDir received;
    ASSERT_TRUE(received.isValid());
    SmtpSink sink(received.path());
    ASSERT_GT(sink.port(), 0);

    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = sink.port();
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
    const QStringList lines = QString::fromUtf8(parser.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 3) << parser.readAllStandardError().toStdString();
    EXPECT_EQ(lines.at(0), message.subject());
    EXPECT_EQ(lines.at(1), QStringLiteral("Merhaba,|.|A line that starts with a dot stays.|"));
    EXPECT_EQ(lines.at(2), QStringLiteral("teklif özeti.pdf application/pdf ")
                               + QString::fromLatin1(message.attachments().first().bytes.toHex()));
}

TEST(SmtpMailTransportTest, neverSendsCredentialsWithoutTls)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = listener.serverPort();
    settings.security = SmtpSettings::Security::None;
    settings.username = QStringLiteral("archive-user");
    settings.password = QStringLiteral("Hunter2-Secret");
    SmtpMailTransport transport(settings);

    QString message;
    EXPECT_EQ(failureOf(transport.send(sampleMessage()), &message).toStdString(), MailException::kInsecureCredentials);
    EXPECT_FALSE(message.contains(settings.password));
    // Refused before any connection was made.
    EXPECT_FALSE(listener.waitForNewConnection(0));
}

TEST(SmtpMailTransportTest, starttlsIsRequiredNotDowngraded)
{
    QTemporaryDir received;
    SmtpSink sink(received.path());
    ASSERT_GT(sink.port(), 0);
    SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = sink.port();
    settings.security = SmtpSettings::Security::StartTls;
    settings.username = QStringLiteral("archive-user");
    settings.password = QStringLiteral("Hunter2-Secret");
    settings.timeout = 20s;
    SmtpMailTransport transport(settings);

    QString message;
    // The sink offers no STARTTLS: the transport stops instead of going on in the clear.
    EXPECT_EQ(failureOf(transport.send(sampleMessage()), &message).toStdString(), MailException::kTlsFailed);
    EXPECT_FALSE(message.contains(settings.password));
    EXPECT_FALSE(message.contains(settings.username));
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
    settings.timeout = 300ms;
    SmtpMailTransport transport(settings);
    EXPECT_EQ(failureOf(transport.send(sampleMessage())).toStdString(), MailException::kDeadlineExceeded);
}

TEST(SmtpMailTransportTest, unusableServerAddressIsRefused)
{
    for (const QString &host : {QString(), QStringLiteral("evil.test/path"), QStringLiteral("user@host"),
                                QStringLiteral("host name")}) {
        SmtpSettings settings;
        settings.host = host;
        SmtpMailTransport transport(settings);
        EXPECT_EQ(failureOf(transport.send(sampleMessage())).toStdString(), MailException::kInvalidMessage)
            << host.toStdString();
    }
}

} // namespace
