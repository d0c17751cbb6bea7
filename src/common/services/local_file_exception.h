#pragma once

#include <QString>

#include <stdexcept>

namespace quorvalin {

// A generated file could not be placed or opened; carries the platform's message.
class LocalFileException : public std::runtime_error {
public:
    explicit LocalFileException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace quorvalin
