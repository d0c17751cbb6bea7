/*
 * Couples three connectivity flags with an optional failure reason in one small value. The
 * constructor is private, so new combinations come only from the four named factories, and a
 * reason is present exactly when isOnline() is false. The key and retry queries look at the
 * reason, not at the flags.
 */
#pragma once

#include "core/models/connectivity_failure_reason.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The outcome of a connectivity check. The checks give only the four constants below.
class ConnectivityCheckResult {
public:
    static ConnectivityCheckResult noNetwork() { return {false, false, false, ConnectivityFailureReason::NoDeviceNetwork}; }
    // Has the same flags as lookupFailed(), including no internet; only the reason tells the two
    // apart.
    static ConnectivityCheckResult probeFailed() { return {true, false, false, ConnectivityFailureReason::FirebaseUnreachable}; }
    static ConnectivityCheckResult lookupFailed() { return {true, false, false, ConnectivityFailureReason::NoInternetReachability}; }
    static ConnectivityCheckResult passed() { return {true, true, true, std::nullopt}; }

    bool hasDeviceNetwork() const { return m_hasDeviceNetwork; }
    bool hasInternet() const { return m_hasInternet; }
    bool isOnline() const { return m_isOnline; }
    const std::optional<ConnectivityFailureReason> &failureReason() const { return m_failureReason; }

    // Absent without a failure reason.
    std::optional<QString> titleKey() const;
    std::optional<QString> messageKey() const;
    bool isTransientStartupFailure() const;

    // Compares the reason along with the flags, so probeFailed() and lookupFailed() are not equal.
    bool operator==(const ConnectivityCheckResult &) const = default;

private:
    ConnectivityCheckResult(bool hasDeviceNetwork, bool hasInternet, bool isOnline, std::optional<ConnectivityFailureReason> failureReason)
        : m_hasDeviceNetwork(hasDeviceNetwork), m_hasInternet(hasInternet), m_isOnline(isOnline), m_failureReason(failureReason)
    {
    }

    bool m_hasDeviceNetwork;
    bool m_hasInternet;
    bool m_isOnline;
    std::optional<ConnectivityFailureReason> m_failureReason;
};

} // namespace quorvalin
