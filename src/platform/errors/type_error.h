#pragma once

#include <QString>

#include <stdexcept>

namespace quorvalin {

// A stored value of another type than its reader expects (a number where a text belongs). The
// message names the field and the types, never the value.
class TypeError : public std::runtime_error {
public:
    explicit TypeError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace quorvalin
