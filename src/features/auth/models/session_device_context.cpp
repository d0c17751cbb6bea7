/*
 * Converts the device description to and from a cloud map; both directions spell the same four
 * keys, so they must change together.
 */
#include "features/auth/models/session_device_context.h"

namespace quorvalin {

SessionDeviceContext SessionDeviceContext::fromMap(const CloudMap &map)
{
    // Positional: the order must follow the field declarations, as swapped texts would still
    // compile.
    return SessionDeviceContext{
        map.value(QStringLiteral("deviceId")).toText(),
        map.value(QStringLiteral("deviceName")).toText(),
        map.value(QStringLiteral("os")).toText(),
        map.value(QStringLiteral("appVersion")).toText(),
    };
}

CloudMap SessionDeviceContext::toMap() const
{
    return CloudMap{
        {QStringLiteral("deviceId"), deviceId},
        {QStringLiteral("deviceName"), deviceName},
        {QStringLiteral("os"), os},
        {QStringLiteral("appVersion"), appVersion},
    };
}

} // namespace quorvalin
