#include "features/settings/utils/user_session_display.h"

#include "core/utils/label_translation.h"
#include "features/auth/utils/session_rules.h"

#include <QDateTime>

namespace quorvalin::UserSessionDisplay {

namespace {

// Sessions cleared in the older form carry these in "os" instead of device data.
bool sessionDisplayShowsDevice(const std::optional<ActiveSession> &session)
{
    if (!session)
        return false;
    const QString os = session->os.trimmed();
    return os != QLatin1String("released") && os != QLatin1String("admin_revoked");
}

QString sessionDisplayTextOrDash(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? kNoValue : trimmed;
}

QString sessionDisplayTwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The date and time form of the order screens: day, month, hour and minute with two digits,
// the year as it is, from the calendar fields of the value without any zone conversion.
QString sessionDisplayDateTime(const QDateTime &value, const QString &languageCode)
{
    const QDate date = value.date();
    const QString day = sessionDisplayTwoDigits(date.day());
    const QString month = sessionDisplayTwoDigits(date.month());
    const QString year = QString::number(date.year());
    const QString dateText = languageCode == QLatin1String("en") ? month + QLatin1Char('/') + day + QLatin1Char('/') + year
                                                                  : day + QLatin1Char('.') + month + QLatin1Char('.') + year;
    const QTime time = value.time();
    return dateText + QLatin1Char(' ') + sessionDisplayTwoDigits(time.hour()) + QLatin1Char(':')
           + sessionDisplayTwoDigits(time.minute());
}

} // namespace

QString deviceLabel(const std::optional<ActiveSession> &session)
{
    if (!sessionDisplayShowsDevice(session))
        return kNoValue;
    const QString name = session->deviceName.trimmed();
    if (name.isEmpty())
        return kNoValue;
    // One character may take two code units.
    const qsizetype first = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(first).toUpper() + name.mid(first);
}

QString osLabel(const std::optional<ActiveSession> &session)
{
    return sessionDisplayShowsDevice(session) ? sessionDisplayTextOrDash(session->os) : kNoValue;
}

QString appVersionLabel(const std::optional<ActiveSession> &session)
{
    return sessionDisplayShowsDevice(session) ? sessionDisplayTextOrDash(session->appVersion) : kNoValue;
}

QString ipLabel(const std::optional<ActiveSession> &session)
{
    if (!sessionDisplayShowsDevice(session) || !session->ip)
        return kNoValue;
    return sessionDisplayTextOrDash(*session->ip);
}

QString lastSeenLabel(const std::optional<ActiveSession> &session, const QString &languageCode)
{
    if (!session || !session->lastSeenAt.isValid() || session->lastSeenAt.toMSecsSinceEpoch() <= 0)
        return kNoValue;
    return sessionDisplayDateTime(session->lastSeenAt.toLocalTime(), languageCode);
}

QString statusLabel(const std::optional<ActiveSession> &session)
{
    return translate(isActive(session) ? QStringLiteral("user_session_status_active") : QStringLiteral("user_session_status_inactive"));
}

bool isActive(const std::optional<ActiveSession> &session)
{
    if (!session || SessionRules::isReleasedSession(*session) || SessionRules::isAdminRevokedSession(*session))
        return false;
    return !session->deviceId.trimmed().isEmpty() && !session->sessionId.trimmed().isEmpty();
}

} // namespace quorvalin::UserSessionDisplay
