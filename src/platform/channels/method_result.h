#pragma once

#include <QString>
#include <QVariant>

namespace quorvalin {

// One call on a named channel: a method name and one argument value.
struct MethodCall {
    QString method;
    QVariant arguments;
};

// The answer to a channel call: a value, an error with a code, or "not implemented" (which is
// also what a call on a channel without a handler gets).
class MethodResult {
public:
    enum class Kind { Success, Error, NotImplemented };

    // No answer given: reads as not implemented.
    MethodResult() = default;

    static MethodResult success(QVariant value = {}) { return {Kind::Success, std::move(value), {}, {}, {}}; }
    static MethodResult error(QString code, QString message = {}, QVariant details = {})
    {
        return {Kind::Error, {}, std::move(code), std::move(message), std::move(details)};
    }
    static MethodResult notImplemented() { return {Kind::NotImplemented, {}, {}, {}, {}}; }

    Kind kind() const { return m_kind; }
    bool isSuccess() const { return m_kind == Kind::Success; }
    bool isError() const { return m_kind == Kind::Error; }
    bool isNotImplemented() const { return m_kind == Kind::NotImplemented; }
    const QVariant &value() const { return m_value; }
    const QString &errorCode() const { return m_errorCode; }
    const QString &errorMessage() const { return m_errorMessage; }
    const QVariant &errorDetails() const { return m_errorDetails; }

private:
    MethodResult(Kind kind, QVariant value, QString code, QString message, QVariant details)
        : m_kind(kind), m_value(std::move(value)), m_errorCode(std::move(code)),
          m_errorMessage(std::move(message)), m_errorDetails(std::move(details))
    {
    }

    Kind m_kind = Kind::NotImplemented;
    QVariant m_value;
    QString m_errorCode;
    QString m_errorMessage;
    QVariant m_errorDetails;
};

} // namespace quorvalin
