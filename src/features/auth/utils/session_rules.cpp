/*
 * Decides from a session document who owns the session, whether it was released or revoked, and
 * what to tell a device that lost it. The functions hold no state: the caller passes in the
 * document and the current time.
 */
#include "features/auth/utils/session_rules.h"

namespace quorvalin {

namespace {

std::optional<QString> trimmedOrNone(const QString &text)
{
    // Blank text becomes nullopt, so a notice carries a visible value or none.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

} // namespace

bool SessionRules::isSessionOwnedByDevice(const std::optional<ActiveSession> &session, const QString &deviceId)
{
    return session && !deviceId.isEmpty() && session->deviceId == deviceId;
}

bool SessionRules::isReleasedSession(const ActiveSession &session)
{
    return session.deviceId == kReleasedMarker || session.sessionId == kReleasedMarker;
}

bool SessionRules::isAdminRevokedSession(const ActiveSession &session)
{
    return session.deviceId == kRevokedMarker || session.sessionId == kRevokedMarker;
}

bool SessionRules::shouldRecordForegroundEvent(const std::optional<CloudTimestamp> &lastRecordedAt, CloudTimestamp now)
{
    if (!lastRecordedAt)
        return true;
    // An elapsed time of 899,999,999 µs is too early, 900,000,000 is enough. A clock set back
    // gives a negative difference, which also records nothing.
    const qint64 elapsedMicros = now.microsecondsSinceEpoch() - lastRecordedAt->microsecondsSinceEpoch();
    return elapsedMicros >= std::chrono::duration_cast<std::chrono::microseconds>(kForegroundEventInterval).count();
}

SessionRevocationNotice SessionRules::resolveSessionRevocationNotice(const std::optional<ActiveSession> &session)
{
    // Tested first, so a revoked session is never reported as a sign-in on another device.
    if (session && isAdminRevokedSession(*session))
        return SessionRevocationNotice{SessionRevocationReason::AdminRevoked, std::nullopt, std::nullopt};
    if (!session)
        return SessionRevocationNotice{SessionRevocationReason::OtherDeviceLogin, std::nullopt, std::nullopt};
    return SessionRevocationNotice{SessionRevocationReason::OtherDeviceLogin, trimmedOrNone(session->deviceName),
                                   trimmedOrNone(session->ip.value_or(QString()))};
}

} // namespace quorvalin
