#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace quorvalin {

// A company's settings for mailing every new offer's PDF to fixed archive addresses: one cloud
// document per company. The SMTP password is a credential: it is sealed at rest by the cloud
// layer, read only by the settings page and the sending step of the server side, and never
// written to a log line or an error text.
class OfferArchiveEmailConfig {
public:
    static constexpr std::int64_t kDefaultSmtpPort = 587;

    // Every field, in declaration order, with the value the reader gives to a missing key.
    struct Fields {
        bool enabled = false;
        QString smtpHost;
        std::int64_t smtpPort = kDefaultSmtpPort;
        QString smtpUsername;
        // Not trimmed: blanks may belong to a password.
        QString smtpPassword;
        QString fromEmail;
        // Implicit TLS (usually port 465); otherwise the connection is upgraded with STARTTLS.
        bool useSsl = false;
        // Stored and written back for the settings page only: the sending step checks the
        // server's certificate whatever this says, since the login would otherwise go to an
        // unchecked peer. A private CA belongs in the system's certificate store.
        bool ignoreBadCertificate = false;
        QStringList recipientEmails;

        bool operator==(const Fields &other) const = default;
    };

    OfferArchiveEmailConfig() = default;
    explicit OfferArchiveEmailConfig(Fields fields) : m_fields(std::move(fields)) {}

    const Fields &fields() const { return m_fields; }
    bool enabled() const { return m_fields.enabled; }
    const QString &smtpHost() const { return m_fields.smtpHost; }
    std::int64_t smtpPort() const { return m_fields.smtpPort; }
    const QString &smtpUsername() const { return m_fields.smtpUsername; }
    const QString &smtpPassword() const { return m_fields.smtpPassword; }
    const QString &fromEmail() const { return m_fields.fromEmail; }
    bool useSsl() const { return m_fields.useSsl; }
    bool ignoreBadCertificate() const { return m_fields.ignoreBadCertificate; }
    const QStringList &recipientEmails() const { return m_fields.recipientEmails; }

    // Missing keys (and null values) take the defaults above. The port is read leniently (an
    // integer as it is, another number truncated, anything else parsed as decimal text, 587 when
    // that fails); the recipients keep the text entries of a list, trimmed, without empty ones.
    // A text or flag of another type fails with TypeError: that record is unreadable.
    static OfferArchiveEmailConfig fromFirestore(const CloudMap &data);
    // The nine keys, in declaration order; "updatedAt" is the saving service's.
    CloudMap toFirestore() const;
    // Switched on, host, user name, password and sender not empty, at least one recipient, and a
    // port above 0 and below 65536.
    bool canSend() const;

    bool operator==(const OfferArchiveEmailConfig &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin
