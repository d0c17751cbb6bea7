#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// Why this device's session ended, in their fixed order.
enum class SessionRevocationReason { AdminRevoked, OtherDeviceLogin };

// What the sign-in page tells a member whose session ended elsewhere. The device name and IP
// are set only for OtherDeviceLogin and name the device that took the session over.
struct SessionRevocationNotice {
    SessionRevocationReason reason = SessionRevocationReason::AdminRevoked;
    std::optional<QString> deviceName;
    std::optional<QString> ip;

    friend bool operator==(const SessionRevocationNotice &, const SessionRevocationNotice &) = default;
};

} // namespace quorvalin
