#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

namespace quorvalin {

// A failure named by a code text that callers recognise ("permission-denied", "user-disabled",
// ...) with an optional message for the debug log. Messages never hold document contents,
// passwords, tokens or other secrets.
class CodedException : public std::exception {
public:
    explicit CodedException(QString code, QString message = {})
        : m_code(std::move(code)), m_message(std::move(message)),
          m_what((m_message.isEmpty() ? m_code : m_code + QStringLiteral(": ") + m_message).toUtf8())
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

// The code of a coded failure of type E, or nothing for any other error.
template <typename E = CodedException> std::optional<QString> codeOf(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const E &coded) {
        return coded.code();
    } catch (...) {
        return std::nullopt; // not a failure of that kind: no code to tell
    }
}

} // namespace quorvalin
