#pragma once

#include "platform/mail/mail_transport.h"
#include "platform/mail/smtp_settings.h"

namespace quorvalin {

// Sends mails over SMTP with libcurl on a worker thread. The server's certificate is always
// checked; credentials are only ever sent over TLS; the send ends within the settings' time
// limit. Failures are MailException with a code and a message free of credentials.
class SmtpMailTransport final : public MailTransport {
public:
    explicit SmtpMailTransport(SmtpSettings settings);

    QCoro::Task<void> send(MailMessage message) override;

private:
    SmtpSettings m_settings;
};

} // namespace quorvalin
