/*
 * Fills the text templates of an archive e-mail and turns the company's settings into a mail and a
 * server login. The templates come from the text table by language, and the caller passes the
 * filled subject and body to the build step. The attachment name check stands apart: building does
 * not call it, so a caller that needs a plain name must ask for it first.
 */
#include "features/offers/services/offer_archive_email_message.h"

#include "core/utils/label_translation.h"
#include "core/utils/text_table.h"

namespace quorvalin::OfferArchiveEmailMessage {

namespace {

QString archiveTemplate(const QString &language, const QString &key)
{
    const TextTable &table = TextTable::current();
    const QHash<QString, QString> *texts = table.texts(language);
    if (!texts)
        texts = table.texts(QStringLiteral("en"));
    return LabelTranslation::translateIn(texts, key);
}

bool isAttachmentControl(QChar c)
{
    // The first two tests cover the ASCII controls and DEL. The category catches later ones such
    // as U+0085, while U+2028 and U+2029 have separator categories of their own.
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
           || c.category() == QChar::Separator_Paragraph;
}

} // namespace

QString subject(const QString &subjectTemplate, const QString &offerNumber)
{
    QString text = subjectTemplate;
    return text.replace(QStringLiteral("{number}"), offerNumber);
}

QString body(const QString &bodyTemplate, const QString &offerNumber, const QString &customerTitle)
{
    QString text = bodyTemplate;
    text.replace(QStringLiteral("{number}"), offerNumber);
    // The title goes in last and is not scanned again: "{number} {customer}" with number "7" and
    // title "A {number}" gives "7 A {number}".
    return text.replace(QStringLiteral("{customer}"), customerTitle);
}

QString subjectTemplate(const QString &language)
{
    return archiveTemplate(language, kSubjectKey);
}

QString bodyTemplate(const QString &language)
{
    return archiveTemplate(language, kBodyKey);
}

bool isPlainPdfFileName(const QString &name)
{
    static const QString extension = QStringLiteral(".pdf");
    // The bare name ".pdf" has 4 characters and is refused, "a.PDF" passes. Length counts in UTF-8
    // bytes: 126 two-byte letters plus ".pdf" are 130 characters but 256 bytes, one too many.
    if (name.size() <= extension.size() || !name.endsWith(extension, Qt::CaseInsensitive) || name != name.trimmed()
        || name.toUtf8().size() > kMaxAttachmentNameBytes)
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || isAttachmentControl(c))
            return false;
    }
    return true;
}

MailMessage build(const OfferArchiveEmailConfig &config, const QString &subject, const QString &body, const QString &attachmentName,
                  const QByteArray &pdf)
{
    return MailMessage(kSenderName + QStringLiteral(" <") + config.fromEmail() + QLatin1Char('>'), config.recipientEmails(), subject, body,
                       {MailAttachment{attachmentName, kPdfMediaType, pdf}});
}

SmtpSettings smtpSettings(const OfferArchiveEmailConfig &config)
{
    SmtpSettings settings;
    settings.host = config.smtpHost();
    settings.port = int(config.smtpPort());
    settings.security = config.useSsl() ? SmtpSettings::Security::ImplicitTls : SmtpSettings::Security::StartTls;
    settings.username = config.smtpUsername();
    settings.password = config.smtpPassword();
    return settings;
}

} // namespace quorvalin::OfferArchiveEmailMessage
