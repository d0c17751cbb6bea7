#pragma once

#include "platform/cloud/cloud_map.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvalin {

// A member's current-session document: which device holds the session, and since when.
// Immutable; the revocation keys an administrator adds are not part of it.
struct ActiveSession {
    QString deviceId;
    QString sessionId;
    QString deviceName;
    QString os;
    QString appVersion;
    std::optional<QString> ip;
    QDateTime lastSeenAt;
    QDateTime createdAt;
    QDateTime updatedAt;

    // Missing texts read as "", a missing or null IP as absent. Instants that are not cloud
    // timestamps (older documents wrote text) read as epoch 0 UTC. A text key holding another
    // type fails with TypeError.
    static ActiveSession fromMap(const CloudMap &map);
    // All nine keys in this order; the IP as null when absent, instants as cloud timestamps.
    CloudMap toMap() const;

    friend bool operator==(const ActiveSession &, const ActiveSession &) = default;
};

} // namespace quorvalin
