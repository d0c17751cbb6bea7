/*
 * Checks the MIME text that MailMessage::toMime() builds and the files in which
 * OutboxMailTransport keeps it. Both take their time from one fixed date, passed in directly or
 * through a virtual clock, so headers and file names can be compared exactly. The message tests go
 * from plain text through encoded text to input that must be refused.
 */
#include "platform/clock/virtual_clock.h"
#include "platform/mail/mail_exception.h"
#include "platform/mail/mail_message.h"
#include "platform/mail/outbox_mail_transport.h"
#include "support/coroutines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The single-digit parts show the padding: the Date header writes the day as 5 but the time as
// 09:07:03.
const QDateTime kDate(QDate(2026, 3, 5), QTime(9, 7, 3), Qt::UTC);

TEST(MailMessageTest, plainAsciiMailIsReadableSevenBit)
{
    const MailMessage message(QStringLiteral("no-reply@quorvalin.test"), {QStringLiteral("a@example.test")},
                              QStringLiteral("Verify"), QStringLiteral("Line one\nquorvalin://auth/action?x=1\n"));
    const QByteArray mime = message.toMime(kDate);
    EXPECT_TRUE(mime.startsWith("From: no-reply@quorvalin.test\r\nTo: a@example.test\r\nSubject: Verify\r\n"
                                "Date: Thu, 5 Mar 2026 09:07:03 +0000\r\n"));
    EXPECT_TRUE(mime.contains("Content-Transfer-Encoding: 7bit\r\n\r\nLine one\r\nquorvalin://auth/action?x=1\r\n"));
    EXPECT_FALSE(mime.contains("multipart"));
    // Every line ends with CRLF.
    EXPECT_FALSE(mime.contains(QByteArray("\n")) && mime.count('\n') != mime.count("\r\n"));
}

TEST(MailMessageTest, nonAsciiTextAndAttachmentsAreEncoded)
{
    const MailMessage message(QStringLiteral("Şirket <s@example.test>"), {QStringLiteral("b@example.test")},
                              QStringLiteral("Öneri"), QStringLiteral("Günaydın"),
                              {MailAttachment{QStringLiteral("plan.pdf"), QStringLiteral("application/pdf"),
                                              QByteArray(200, '\x7f')}});
    const QByteArray mime = message.toMime(kDate);
    // Only the display name becomes an encoded word; the address in angle brackets has to stay
    // readable for mail programs.
    EXPECT_TRUE(mime.contains("From: =?UTF-8?B?" + QStringLiteral("Şirket").toUtf8().toBase64() + "?= <s@example.test>\r\n"));
    EXPECT_TRUE(mime.contains("Subject: =?UTF-8?B?" + QStringLiteral("Öneri").toUtf8().toBase64() + "?=\r\n"));
    EXPECT_TRUE(mime.contains("Content-Type: multipart/mixed; boundary="));
    EXPECT_TRUE(mime.contains("Content-Disposition: attachment; filename=\"plan.pdf\"\r\n"));
    // 200 bytes make 268 base64 characters, which are wrapped at 76, so the first line is full and
    // ends with CRLF.
    EXPECT_TRUE(mime.contains(QByteArray(200, '\x7f').toBase64().left(76) + "\r\n"));
    // The 10 UTF-8 bytes make 16 characters, too few to be wrapped, so the text can be looked for
    // in one piece.
    EXPECT_TRUE(mime.contains(QStringLiteral("Günaydın").toUtf8().toBase64()));
}

TEST(MailMessageTest, headerInjectionAndBadAddressesAreRefused)
{
    struct Case {
        const char *what;
        MailMessage message;
    };
    const QString from = QStringLiteral("a@example.test");
    const QStringList to{QStringLiteral("b@example.test")};
    // The messages are built outside the try block, so construction has to accept these values and
    // toMime() has to refuse them. A line break in a header value would start a new header: the
    // first subject would add a Bcc recipient.
    const std::vector<Case> cases = {
        {"subject with a line break", MailMessage(from, to, QStringLiteral("Hi\r\nBcc: victim@example.test"), {})},
        {"recipient with a line break", MailMessage(from, {QStringLiteral("b@example.test\r\nBcc: c@example.test")}, {}, {})},
        {"no recipient", MailMessage(from, {}, QStringLiteral("Hi"), {})},
        {"sender that is no address", MailMessage(QStringLiteral("nobody"), to, QStringLiteral("Hi"), {})},
        {"attachment name with a line break",
         MailMessage(from, to, {}, {}, {MailAttachment{QStringLiteral("a\n.pdf"), QStringLiteral("application/pdf"), {}}})},
        {"attachment type with parameters smuggled in",
         MailMessage(from, to, {}, {}, {MailAttachment{QStringLiteral("a.pdf"), QStringLiteral("text/plain; x=\"y\""), {}}})},
    };
    for (const Case &c : cases) {
        try {
            c.message.toMime(kDate);
            // Reached only when toMime() returned. An exception of another type passes the handler
            // and fails the test as well.
            ADD_FAILURE() << c.what;
        } catch (const MailException &error) {
            EXPECT_EQ(error.code().toStdString(), MailException::kInvalidMessage) << c.what;
        }
    }
}

TEST(OutboxMailTransportTest, writesEachMailAsEmlFile)
{
    QTemporaryDir dir;
    auto clock = std::make_shared<VirtualClock>(kDate);
    // The clock is shared by the whole process. The previous one goes back right after the two
    // sends, so that later tests don't run on a frozen time.
    auto previous = Clock::setInstance(clock);
    OutboxMailTransport outbox(dir.filePath(QStringLiteral("outbox")));
    const MailMessage message(QStringLiteral("a@example.test"), {QStringLiteral("b@example.test")},
                              QStringLiteral("First"), QStringLiteral("Body"));
    test::run(outbox.send(message));
    // The same message at the same instant: the time in the name can't tell the two files apart,
    // so the rest of the name has to, or the first would be overwritten.
    test::run(outbox.send(message));
    Clock::setInstance(previous);

    const QStringList files = QDir(outbox.folder()).entryList({QStringLiteral("*.eml")}, QDir::Files);
    ASSERT_EQ(files.size(), 2);
    // The digits are kDate as the virtual clock gives it: 2026-03-05, 09:07:03.
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("20260305-090703-000-")));
    QFile last(outbox.lastFilePath());
    ASSERT_TRUE(last.open(QIODevice::ReadOnly));
    const QByteArray content = last.readAll();
    EXPECT_TRUE(content.startsWith("From: a@example.test\r\nTo: b@example.test\r\nSubject: First\r\n"));
    // The body was given without a line end, so the closing CRLF is added. The empty line before
    // it separates the headers from the text.
    EXPECT_TRUE(content.endsWith("\r\n\r\nBody\r\n"));
}

TEST(OutboxMailTransportTest, defaultFolderIsInTheDataLocation)
{
    // Only the end is compared, because the data location differs between users and systems.
    EXPECT_TRUE(OutboxMailTransport::defaultFolder().endsWith(QStringLiteral("/outbox")));
}

} // namespace
