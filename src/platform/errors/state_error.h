#pragma once

#include <QString>

#include <stdexcept>

namespace quorvalin {

// A call made in a state that does not allow it (the cloud not started, no company chosen).
// The message is shown to developers only: screens map the failure, not the text.
class StateError : public std::logic_error {
public:
    explicit StateError(const QString &message) : std::logic_error(message.toStdString()), m_message(message) {}

    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace quorvalin
