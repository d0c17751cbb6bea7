#pragma once

#include <QString>

#include <stdexcept>

namespace quorvalin {

// A stored document that cannot be read as its record: the message names the field and what is
// wrong with it, never its value.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace quorvalin
