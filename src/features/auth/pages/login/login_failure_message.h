#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace quorvalin {

// What the sign-in page shows for a failed sign-in: a translation key, optionally followed by
// " (detail)", or the hand-over to the e-mail verification page. Pure: the page translates the
// key and writes the debug-log line, if any.
struct LoginFailureMessage {
    // The account must verify its address: no message, the verification page opens instead.
    bool opensEmailVerification = false;
    QString key;
    // Shown as " (detail)" after the key's text; empty: nothing.
    QString detail;
    // For the debug log before the message; empty: none.
    QString debugLogLine;

    static LoginFailureMessage of(const std::exception_ptr &failure);
    // The message of a failed sign-in in the current language (empty for the hand-over).
    QString text() const;

    // A readable class name of the failure ("runtime_error"), without namespaces; "unknown"
    // when none can be told.
    static QString typeNameOf(const std::exception_ptr &failure);
    // The key of an error code of the cloud sign-in service, and whether the code follows it.
    static LoginFailureMessage ofAuthCode(const QString &code);
};

} // namespace quorvalin
