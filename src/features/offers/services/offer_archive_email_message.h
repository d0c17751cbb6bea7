#pragma once

#include "features/offers/models/offer_archive_email_config.h"
#include "platform/mail/mail_message.h"
#include "platform/mail/smtp_settings.h"

#include <QByteArray>
#include <QString>

namespace quorvalin {

// The archive e-mail of one offer and the SMTP server it goes through, from the company's
// settings. Pure.
namespace OfferArchiveEmailMessage {

inline const QString kSenderName = QStringLiteral("Quorvalin");
inline const QString kPdfMediaType = QStringLiteral("application/pdf");
inline const QString kSubjectKey = QStringLiteral("offer_archive_email_subject");
inline const QString kBodyKey = QStringLiteral("offer_archive_email_body");
// Longest attachment name accepted, in UTF-8 bytes (a file name on common file systems).
inline constexpr qsizetype kMaxAttachmentNameBytes = 255;

// Every "{number}" of the template replaced by the offer number.
QString subject(const QString &subjectTemplate, const QString &offerNumber);
// Every "{number}" replaced by the offer number, then every "{customer}" by the customer title
// (so a title holding "{number}" stays as it is).
QString body(const QString &bodyTemplate, const QString &offerNumber, const QString &customerTitle);
// The two templates in that language of the text table; a language the table lacks uses "en".
QString subjectTemplate(const QString &language);
QString bodyTemplate(const QString &language);

// A plain file name ending ".pdf": no folder, no control character, no blanks around it, a name
// before the extension, at most kMaxAttachmentNameBytes.
bool isPlainPdfFileName(const QString &name);

// The mail: from the configured sender shown as "Quorvalin", to every recipient in order, the
// PDF attached under the name. Not validated here (MailMessage::validate).
MailMessage build(const OfferArchiveEmailConfig &config, const QString &subject, const QString &body, const QString &attachmentName,
                  const QByteArray &pdf);
// The server and login: implicit TLS with useSsl, else STARTTLS; never unencrypted. The
// certificate is checked against the system's store whatever ignoreBadCertificate says.
SmtpSettings smtpSettings(const OfferArchiveEmailConfig &config);

} // namespace OfferArchiveEmailMessage

} // namespace quorvalin
