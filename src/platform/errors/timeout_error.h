#pragma once

#include <QString>

#include <stdexcept>

namespace quorvalin {

// An operation that did not finish within its limit. Callers that have a time-out of their own
// treat this one like it.
class TimeoutError : public std::runtime_error {
public:
    explicit TimeoutError(const QString &operation)
        : std::runtime_error((operation + QStringLiteral(" timed out")).toStdString()), m_operation(operation)
    {
    }

    const QString &operation() const { return m_operation; }

private:
    QString m_operation;
};

} // namespace quorvalin
