#pragma once

#include "platform/errors/coded_exception.h"

namespace quorvalin {

// A mail that could not be built or sent. The code is one of the texts below; the message
// explains it for the debug log and never holds a credential.
class MailException : public CodedException {
public:
    static constexpr char kInvalidMessage[] = "invalid-message";
    static constexpr char kInsecureCredentials[] = "insecure-credentials";
    static constexpr char kDeadlineExceeded[] = "deadline-exceeded";
    static constexpr char kAuthenticationFailed[] = "authentication-failed";
    static constexpr char kTlsFailed[] = "tls-failed";
    static constexpr char kSendFailed[] = "send-failed";
    static constexpr char kWriteFailed[] = "write-failed";

    MailException(QString code, QString message) : CodedException(std::move(code), std::move(message)) {}
};

} // namespace quorvalin
