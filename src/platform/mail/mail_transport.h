#pragma once

#include "platform/mail/mail_message.h"

#include <QCoroTask>

namespace quorvalin {

// Delivers mails. send() completes when the mail was handed over, or throws MailException.
class MailTransport {
public:
    virtual ~MailTransport() = default;
    virtual QCoro::Task<void> send(MailMessage message) = 0;
};

} // namespace quorvalin
