#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace quorvalin {

// A snapshot of one account as the authentication service knows it. Times are microseconds
// since the epoch (UTC).
struct AuthUser {
    QString uid;
    QString email;
    bool emailVerified = false;
    bool disabled = false;
    qint64 creationTime = 0;
    std::optional<qint64> lastSignInTime;

    bool operator==(const AuthUser &) const = default;
};

} // namespace quorvalin
