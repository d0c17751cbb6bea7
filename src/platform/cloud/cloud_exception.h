#pragma once

#include "platform/errors/coded_exception.h"

namespace quorvalin {

// The one failure of the cloud layer. Callers recognise it by its code text; each code has its
// factory below, so no throw site spells a code out.
class CloudException : public CodedException {
public:
    using CodedException::CodedException;

    static CloudException permissionDenied(const QString &message = {}) { return CloudException(QStringLiteral("permission-denied"), message); }
    static CloudException unauthenticated(const QString &message = {}) { return CloudException(QStringLiteral("unauthenticated"), message); }
    static CloudException unavailable(const QString &message = {}) { return CloudException(QStringLiteral("unavailable"), message); }
    static CloudException deadlineExceeded(const QString &message = {}) { return CloudException(QStringLiteral("deadline-exceeded"), message); }
    static CloudException resourceExhausted(const QString &message = {}) { return CloudException(QStringLiteral("resource-exhausted"), message); }
    static CloudException aborted(const QString &message = {}) { return CloudException(QStringLiteral("aborted"), message); }
    static CloudException notFound(const QString &message = {}) { return CloudException(QStringLiteral("not-found"), message); }
    static CloudException alreadyExists(const QString &message = {}) { return CloudException(QStringLiteral("already-exists"), message); }
    static CloudException invalidArgument(const QString &message = {}) { return CloudException(QStringLiteral("invalid-argument"), message); }
    static CloudException failedPrecondition(const QString &message = {}) { return CloudException(QStringLiteral("failed-precondition"), message); }
    static CloudException internal(const QString &message = {}) { return CloudException(QStringLiteral("internal"), message); }
    // What this build cannot do yet (the networked backend).
    static CloudException notImplemented(const QString &message = {}) { return CloudException(QStringLiteral("not-implemented"), message); }
    // A stored document that can no longer be read.
    static CloudException dataLoss(const QString &message = {}) { return CloudException(QStringLiteral("data-loss"), message); }
};

// The code text of a cloud failure, or nothing for any other error.
inline std::optional<QString> cloudErrorCodeOf(const std::exception_ptr &error)
{
    return codeOf<CloudException>(error);
}

} // namespace quorvalin
