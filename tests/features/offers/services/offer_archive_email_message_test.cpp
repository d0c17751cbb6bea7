/*
 * Turns an archive configuration into templates, a mail message and SMTP settings, and checks each
 * result without opening a connection. The tests are independent: they share just the
 * configuration factory, which returns a fresh object whose port and TLS flag change together.
 * Message checks go in two stages, building the mail and then validating it, and a rejected input
 * has to end in a MailException somewhere in that chain. File names are judged by a separate
 * predicate.
 */
#include "features/offers/services/offer_archive_email_message.h"
#include "platform/mail/mail_exception.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The values are picked to expose unwanted clean-up: the password has a space at both ends, the
// recipients are not in alphabetical order, and certificate errors are set to be ignored. Later
// checks expect the spaces and the order to survive.
OfferArchiveEmailConfig archiveMessageConfig(bool useSsl)
{
    OfferArchiveEmailConfig::Fields fields;
    fields.enabled = true;
    fields.smtpHost = "smtp.example.test";
    fields.smtpPort = useSsl ? 465 : 587;
    fields.smtpUsername = "archive-user";
    fields.smtpPassword = " secret ";
    fields.fromEmail = "archive@example.test";
    fields.useSsl = useSsl;
    fields.ignoreBadCertificate = true;
    fields.recipientEmails = {"b@example.test", "a@example.test"};
    return OfferArchiveEmailConfig(fields);
}

} // namespace

TEST(OfferArchiveEmailMessageTest, SubjectAndBodyFillTheTemplatesInTheirLanguage)
{
    const struct {
        const char *language;
        const char *subject;
    } languages[] = {
        {"en", "Quorvalin Offer Archive: 18F2A"},
        {"tr", "Quorvalin Teklif Arşivi: 18F2A"},
        {"de", "Quorvalin Angebotsarchiv: 18F2A"},
        {"fr", "Quorvalin Offer Archive: 18F2A"},
        {"", "Quorvalin Offer Archive: 18F2A"},
    };
    for (const auto &l : languages) {
        const QString language = QString::fromLatin1(l.language);
        // French and the empty language have no texts of their own and must fall back to the
        // English subject. Subject and template are compared as Unicode, since the Turkish text
        // has letters outside Latin-1.
        EXPECT_EQ(OfferArchiveEmailMessage::subject(OfferArchiveEmailMessage::subjectTemplate(language), "18F2A"), QString::fromUtf8(l.subject))
            << l.language;
        // The body reads the same in each language of the table: number on the first line,
        // customer on the second.
        EXPECT_EQ(OfferArchiveEmailMessage::body(OfferArchiveEmailMessage::bodyTemplate(language), "18F2A", "Işık Yapı"),
                  QStringLiteral("#18F2A\nIşık Yapı"))
            << l.language;
    }
    // Every placeholder is replaced, and the customer title is inserted as it is.
    EXPECT_EQ(OfferArchiveEmailMessage::subject("{number} / {number}", "A1"), "A1 / A1");
    EXPECT_EQ(OfferArchiveEmailMessage::body("#{number}\n{customer}", "A1", "Tank {number} {customer}"), "#A1\nTank {number} {customer}");
}

TEST(OfferArchiveEmailMessageTest, OnlyPlainPdfFileNamesAreAttached)
{
    // The last four rows probe a limit of 255 bytes, counted in UTF-8 and including the four bytes
    // of ".pdf". With 251 letters the name has 251 + 4 = 255 bytes and passes, with 252 it has 256
    // and fails. The dotless i takes two bytes, so 126 of them give 252 + 4 = 256 and fail
    // although the name has just 130 characters.
    const struct {
        QString name;
        bool plain;
    } cases[] = {
        {"Işık Yapı 120 m3 G R 18F2A.pdf", true},
        {"OFFER.PDF", true},
        {"a.pdf", true},
        {".pdf", false},
        {"offer.pdf.exe", false},
        {"offer", false},
        {"", false},
        {"../offer.pdf", false},
        {"folder/offer.pdf", false},
        {"folder\\offer.pdf", false},
        {"offer\r\nBcc: x@example.test.pdf", false},
        {QStringLiteral("tab\there.pdf"), false},
        {QStringLiteral("line\u2028break.pdf"), false},
        {" offer.pdf", false},
        {"offer.pdf ", false},
        {QString(251, QLatin1Char('a')) + ".pdf", true},
        {QString(252, QLatin1Char('a')) + ".pdf", false},
        {QString(125, QChar(0x131)) + ".pdf", true}, // 2 bytes each in UTF-8: 254 bytes
        {QString(126, QChar(0x131)) + ".pdf", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OfferArchiveEmailMessage::isPlainPdfFileName(c.name), c.plain) << c.name.toStdString();
}

TEST(OfferArchiveEmailMessageTest, TheMailGoesFromQuorvalinToEveryRecipientWithThePdfAttached)
{
    // The length is given because the data holds a zero byte: 9 characters of header plus 2 binary
    // bytes make 11. Without it the array would end at the zero, and the attachment comparison
    // would miss lost binary data.
    const QByteArray pdf("%PDF-1.7\n\x00\xff", 11);
    const MailMessage message = OfferArchiveEmailMessage::build(archiveMessageConfig(false), "Subject", "Body", "offer.pdf", pdf);
    EXPECT_EQ(message.from(), "Quorvalin <archive@example.test>");
    EXPECT_EQ(message.to(), QStringList({"b@example.test", "a@example.test"}));
    EXPECT_EQ(message.subject(), "Subject");
    EXPECT_EQ(message.textBody(), "Body");
    ASSERT_EQ(message.attachments().size(), 1);
    EXPECT_EQ(message.attachments().first().name, "offer.pdf");
    EXPECT_EQ(message.attachments().first().type, "application/pdf");
    EXPECT_EQ(message.attachments().first().bytes, pdf);
    EXPECT_NO_THROW(message.validate());

    // Settings typed into the page that cannot make a safe mail are refused before sending.
    OfferArchiveEmailConfig::Fields badSender = archiveMessageConfig(false).fields();
    badSender.fromEmail = "not an address";
    EXPECT_THROW(OfferArchiveEmailMessage::build(OfferArchiveEmailConfig(badSender), "S", "B", "o.pdf", pdf).validate(), MailException);
    OfferArchiveEmailConfig::Fields badRecipient = archiveMessageConfig(false).fields();
    badRecipient.recipientEmails = {"a@example.test\r\nBcc: x@example.test"};
    EXPECT_THROW(OfferArchiveEmailMessage::build(OfferArchiveEmailConfig(badRecipient), "S", "B", "o.pdf", pdf).validate(), MailException);
    EXPECT_THROW(OfferArchiveEmailMessage::build(archiveMessageConfig(false), "S\r\nBcc: x@example.test", "B", "o.pdf", pdf).validate(),
                 MailException);
}

TEST(OfferArchiveEmailMessageTest, TheServerIsReachedOverTlsWithTheStoredLogin)
{
    // Both modes are encrypted. They differ in when TLS starts: at once on port 465, or after a
    // STARTTLS command on port 587.
    for (const bool useSsl : {false, true}) {
        const SmtpSettings settings = OfferArchiveEmailMessage::smtpSettings(archiveMessageConfig(useSsl));
        EXPECT_EQ(settings.host, "smtp.example.test");
        EXPECT_EQ(settings.port, useSsl ? 465 : 587);
        EXPECT_EQ(settings.security, useSsl ? SmtpSettings::Security::ImplicitTls : SmtpSettings::Security::StartTls);
        EXPECT_EQ(settings.username, "archive-user");
        // The spaces around the password belong to it, so trimming it here would break the login.
        EXPECT_EQ(settings.password, " secret ");
        // ignoreBadCertificate is set, yet the system's authorities still judge the server.
        EXPECT_TRUE(settings.caFile.isEmpty());
    }
}
