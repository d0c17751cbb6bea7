#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// The kinds of entry in a member's session log, in their fixed order.
enum class SessionEventType { Login, Foreground, Logout, SessionRevoked, AdminRevoked };

// Stored spellings: "login", "foreground", "logout", "session_revoked", "admin_revoked".
namespace SessionEventTypeText {

QString toStored(SessionEventType type);
// Nothing for a text that names no kind.
std::optional<SessionEventType> fromStored(const QString &text);

} // namespace SessionEventTypeText

} // namespace quorvalin
