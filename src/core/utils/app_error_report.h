#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace quorvalin {

// One failure on its way to the error dialog: the exception when it came from C++ (the
// suppression rules look at its type), its text, and the stack trace when one is known. C++
// exceptions carry no stack trace; QML errors carry their file and line in the text.
class AppErrorReport {
public:
    static AppErrorReport fromException(std::exception_ptr failure);
    static AppErrorReport fromText(QString text, std::optional<QString> stackTrace = std::nullopt);

    const std::exception_ptr &failure() const { return m_failure; }
    const QString &text() const { return m_text; }
    const std::optional<QString> &stackTrace() const { return m_stackTrace; }

private:
    AppErrorReport(std::exception_ptr failure, QString text, std::optional<QString> stackTrace)
        : m_failure(std::move(failure)), m_text(std::move(text)), m_stackTrace(std::move(stackTrace))
    {
    }

    std::exception_ptr m_failure;
    QString m_text;
    std::optional<QString> m_stackTrace;
};

} // namespace quorvalin
