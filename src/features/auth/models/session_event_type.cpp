/*
 * Translates session event kinds to their stored texts and back by searching one shared table, so
 * both directions agree.
 */
#include "features/auth/models/session_event_type.h"

#include <array>
#include <utility>

namespace quorvalin {

namespace {

// A new kind needs a row here and a size of 6; a sixth row without the new size does not compile.
constexpr std::array<std::pair<SessionEventType, const char *>, 5> kSessionEventTypeTexts{{
    {SessionEventType::Login, "login"},
    {SessionEventType::Foreground, "foreground"},
    {SessionEventType::Logout, "logout"},
    {SessionEventType::SessionRevoked, "session_revoked"},
    {SessionEventType::AdminRevoked, "admin_revoked"},
}};

} // namespace

QString SessionEventTypeText::toStored(SessionEventType type)
{
    for (const auto &[value, text] : kSessionEventTypeTexts) {
        if (value == type)
            return QString::fromLatin1(text);
    }
    // A kind without a row gives a null text.
    return {};
}

std::optional<SessionEventType> SessionEventTypeText::fromStored(const QString &text)
{
    for (const auto &[value, stored] : kSessionEventTypeTexts) {
        // The match is exact and case-sensitive: "Login" finds nothing.
        if (text == QLatin1String(stored))
            return value;
    }
    return std::nullopt;
}

} // namespace quorvalin
