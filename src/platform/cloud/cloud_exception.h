#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace quorvalin {

// The one failure of the cloud layer. Callers recognise it by its code text: "permission-denied",
// "unauthenticated", "unavailable", "deadline-exceeded", "resource-exhausted", "aborted",
// "not-found", "already-exists", "invalid-argument", "failed-precondition", "internal", and
// "data-loss" for a stored document that can no longer be read.
// The message is for the debug log and never holds document contents or secrets.
class CloudException : public std::exception {
public:
    CloudException(QString code, QString message = {})
        : m_code(std::move(code)), m_message(std::move(message)),
          m_what((m_message.isEmpty() ? m_code : m_code + QStringLiteral(": ") + m_message).toStdString())
    {
    }

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

    static CloudException permissionDenied(const QString &message = {}) { return {QStringLiteral("permission-denied"), message}; }
    static CloudException invalidArgument(const QString &message) { return {QStringLiteral("invalid-argument"), message}; }
    static CloudException notFound(const QString &message = {}) { return {QStringLiteral("not-found"), message}; }
    static CloudException aborted(const QString &message = {}) { return {QStringLiteral("aborted"), message}; }
    static CloudException internal(const QString &message = {}) { return {QStringLiteral("internal"), message}; }
    static CloudException unavailable(const QString &message = {}) { return {QStringLiteral("unavailable"), message}; }
    static CloudException unauthenticated(const QString &message = {}) { return {QStringLiteral("unauthenticated"), message}; }
    static CloudException dataLoss(const QString &message = {}) { return {QStringLiteral("data-loss"), message}; }

private:
    QString m_code;
    QString m_message;
    std::string m_what;
};

// The code text of a cloud failure, or nothing for any other error.
inline std::optional<QString> cloudErrorCodeOf(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const CloudException &cloudError) {
        return cloudError.code();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace quorvalin
