/*
 * Converts a session record to and from its cloud map, filling gaps with defaults on reading but
 * failing on a text of the wrong type.
 */
#include "features/auth/models/active_session.h"

#include "platform/cloud/cloud_timestamp.h"
#include "platform/errors/type_error.h"

namespace quorvalin {

namespace {

// The null QString returned for a missing key compares equal to "".
QString activeSessionText(const CloudMap &map, const char *key)
{
    const CloudValue *value = map.find(QString::fromLatin1(key));
    if (!value || value->isNull())
        return {};
    if (!value->isText())
        throw TypeError(QStringLiteral("ActiveSession: \"%1\" is not a text").arg(QLatin1String(key)));
    return value->toText();
}

// A text such as "2024-01-01" gives 1970-01-01 00:00 UTC, so an older document still loads.
QDateTime activeSessionInstant(const CloudMap &map, const char *key)
{
    const CloudValue *value = map.find(QString::fromLatin1(key));
    if (value && value->isTimestamp())
        return value->toTimestamp().toDateTime().toUTC();
    return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}

// The instant is kept, only its notation changes: 12:00 at UTC+2 is written as 10:00 UTC.
CloudValue activeSessionTimestamp(const QDateTime &instant)
{
    return CloudTimestamp::fromDateTime(instant.toUTC());
}

} // namespace

ActiveSession ActiveSession::fromMap(const CloudMap &map)
{
    ActiveSession session;
    session.deviceId = activeSessionText(map, "deviceId");
    session.sessionId = activeSessionText(map, "sessionId");
    session.deviceName = activeSessionText(map, "deviceName");
    session.os = activeSessionText(map, "os");
    session.appVersion = activeSessionText(map, "appVersion");
    const CloudValue *ip = map.find(QStringLiteral("ip"));
    // An empty text counts as a present IP; only a missing or null one leaves the field absent.
    if (ip && !ip->isNull()) {
        if (!ip->isText())
            throw TypeError(QStringLiteral("ActiveSession: \"ip\" is not a text"));
        session.ip = ip->toText();
    }
    session.lastSeenAt = activeSessionInstant(map, "lastSeenAt");
    session.createdAt = activeSessionInstant(map, "createdAt");
    session.updatedAt = activeSessionInstant(map, "updatedAt");
    return session;
}

// Empty fields are written too, so a map read with gaps comes back with the defaults filled in.
CloudMap ActiveSession::toMap() const
{
    return CloudMap{
        {QStringLiteral("deviceId"), deviceId},
        {QStringLiteral("sessionId"), sessionId},
        {QStringLiteral("deviceName"), deviceName},
        {QStringLiteral("os"), os},
        {QStringLiteral("appVersion"), appVersion},
        {QStringLiteral("ip"), ip ? CloudValue(*ip) : CloudValue()},
        {QStringLiteral("lastSeenAt"), activeSessionTimestamp(lastSeenAt)},
        {QStringLiteral("createdAt"), activeSessionTimestamp(createdAt)},
        {QStringLiteral("updatedAt"), activeSessionTimestamp(updatedAt)},
    };
}

} // namespace quorvalin
