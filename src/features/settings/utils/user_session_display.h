#pragma once

#include "features/auth/models/active_session.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The texts the user form shows for a member's active session. "-" stands for a value that
// cannot be shown; a session that is absent, or cleared by its owner or an administrator,
// shows no device data.
namespace UserSessionDisplay {

inline const QString kNoValue = QStringLiteral("-");

// Trimmed device name with its first character upper-cased.
QString deviceLabel(const std::optional<ActiveSession> &session);
QString osLabel(const std::optional<ActiveSession> &session);
QString appVersionLabel(const std::optional<ActiveSession> &session);
QString ipLabel(const std::optional<ActiveSession> &session);
// In local time: "MM/dd/yyyy HH:mm" for "en", "dd.MM.yyyy HH:mm" for other languages; "-"
// unless the time is after the epoch.
QString lastSeenLabel(const std::optional<ActiveSession> &session, const QString &languageCode);
// "Active" or "Inactive", translated.
QString statusLabel(const std::optional<ActiveSession> &session);
// A device holds the session: not released, not revoked, device and session ids not blank.
bool isActive(const std::optional<ActiveSession> &session);

} // namespace UserSessionDisplay

} // namespace quorvalin
