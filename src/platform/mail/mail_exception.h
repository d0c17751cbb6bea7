#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace quorvalin {

// A mail that could not be built or sent. The code is one of the texts below; the message
// explains it for the debug log and never holds a credential.
class MailException : public std::exception {
public:
    static constexpr char kInvalidMessage[] = "invalid-message";
    static constexpr char kInsecureCredentials[] = "insecure-credentials";
    static constexpr char kDeadlineExceeded[] = "deadline-exceeded";
    static constexpr char kAuthenticationFailed[] = "authentication-failed";
    static constexpr char kTlsFailed[] = "tls-failed";
    static constexpr char kSendFailed[] = "send-failed";
    static constexpr char kWriteFailed[] = "write-failed";

    MailException(QString code, QString message)
        : m_code(std::move(code)), m_message(std::move(message)),
          m_what((m_code + QStringLiteral(": ") + m_message).toUtf8())
    {
    }

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_code;
    QString m_message;
    QByteArray m_what;
};

} // namespace quorvalin
