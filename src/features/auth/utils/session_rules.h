#pragma once

#include "features/auth/models/active_session.h"
#include "features/auth/models/session_revocation_notice.h"

#include "platform/cloud/cloud_timestamp.h"

#include <chrono>
#include <optional>

namespace quorvalin {

// Pure rules over a member's current-session document.
namespace SessionRules {

// Written into "deviceId" and "sessionId" of a session that no device owns.
inline const QString kReleasedMarker = QStringLiteral("__released__");
inline const QString kRevokedMarker = QStringLiteral("__revoked__");
// Foreground events of one process are at least this far apart.
inline constexpr std::chrono::seconds kForegroundEventInterval{900};

// An empty device id owns nothing, not even a session whose device id is empty too.
bool isSessionOwnedByDevice(const std::optional<ActiveSession> &session, const QString &deviceId);
bool isReleasedSession(const ActiveSession &session);
bool isAdminRevokedSession(const ActiveSession &session);
// Instants in microseconds (CloudTimestamp): the 900 s bound is exact to the microsecond.
bool shouldRecordForegroundEvent(const std::optional<CloudTimestamp> &lastRecordedAt, CloudTimestamp now);
// The notice for the session that ended this device's one; absent when the document is gone.
SessionRevocationNotice resolveSessionRevocationNotice(const std::optional<ActiveSession> &session);

} // namespace SessionRules

} // namespace quorvalin
