#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>

namespace quorvalin {

// This device as the session documents describe it; collected once per process.
struct SessionDeviceContext {
    QString deviceId;
    QString deviceName;
    QString os;
    QString appVersion;

    // Keys "deviceId", "deviceName", "os", "appVersion"; a missing or non-text value reads as "".
    static SessionDeviceContext fromMap(const CloudMap &map);
    CloudMap toMap() const;

    friend bool operator==(const SessionDeviceContext &, const SessionDeviceContext &) = default;
};

} // namespace quorvalin
