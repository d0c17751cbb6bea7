#pragma once

#include <QString>

#include <stdexcept>

namespace quorvalin {

// An argument the callee refuses: which one, why, and the value it was given.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const QString &name, const QString &message, const QString &invalidValue)
        : std::invalid_argument(
              QStringLiteral("Invalid argument (%1): %2: \"%3\"").arg(name, message, invalidValue).toStdString()),
          m_name(name), m_message(message), m_invalidValue(invalidValue)
    {
    }

    const QString &name() const { return m_name; }
    const QString &message() const { return m_message; }
    const QString &invalidValue() const { return m_invalidValue; }

private:
    QString m_name;
    QString m_message;
    QString m_invalidValue;
};

} // namespace quorvalin
