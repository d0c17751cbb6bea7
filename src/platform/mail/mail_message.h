#pragma once

#include "platform/mail/mail_attachment.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace quorvalin {

// One mail: sender, recipients, subject, plain-text body and attachments. Addresses are bare
// ("a@example.com") or with a display name ("Ayşe Kaya <a@example.com>").
class MailMessage {
public:
    MailMessage() = default;
    MailMessage(QString from, QStringList to, QString subject, QString textBody,
                QList<MailAttachment> attachments = {});

    const QString &from() const { return m_from; }
    const QStringList &to() const { return m_to; }
    const QString &subject() const { return m_subject; }
    const QString &textBody() const { return m_textBody; }
    const QList<MailAttachment> &attachments() const { return m_attachments; }

    MailMessage withAttachment(MailAttachment attachment) const;

    // The bare address of a sender or recipient entry ("a@example.com" of "Name <a@example.com>").
    static QString bareAddress(const QString &entry);

    // Throws MailException "invalid-message" when a field cannot be sent safely: no sender, no
    // recipient, an address that is not one, or a line break where a header would take it.
    void validate() const;

    // The RFC 5322 message with MIME parts, CRLF line ends. Validates first.
    QByteArray toMime(const QDateTime &date) const;

private:
    QString m_from;
    QStringList m_to;
    QString m_subject;
    QString m_textBody;
    QList<MailAttachment> m_attachments;
};

} // namespace quorvalin
