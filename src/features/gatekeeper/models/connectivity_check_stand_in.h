#pragma once

// STAND-IN until the connectivity checks land: the outcome of a check, with only what the
// splash reads. The real ConnectivityCheckResult and ConnectivityFailureReason replace this
// header (same names and members); the splash code needs no other change.

#include <optional>

namespace quorvalin {

enum class ConnectivityFailureReason {
    NoDeviceNetwork,
    NoInternetReachability,
    FirebaseUnreachable,
    ExchangeRatesUnavailable,
};

class ConnectivityCheckResult {
public:
    static ConnectivityCheckResult noNetwork() { return {false, false, false, ConnectivityFailureReason::NoDeviceNetwork}; }
    static ConnectivityCheckResult probeFailed() { return {true, false, false, ConnectivityFailureReason::FirebaseUnreachable}; }
    static ConnectivityCheckResult lookupFailed() { return {true, false, false, ConnectivityFailureReason::NoInternetReachability}; }
    static ConnectivityCheckResult passed() { return {true, true, true, std::nullopt}; }

    bool hasDeviceNetwork() const { return m_hasDeviceNetwork; }
    bool hasInternet() const { return m_hasInternet; }
    bool isOnline() const { return m_isOnline; }
    const std::optional<ConnectivityFailureReason> &failureReason() const { return m_failureReason; }
    // Every failure but missing exchange rates may pass by itself.
    bool isTransientStartupFailure() const
    {
        return m_failureReason && *m_failureReason != ConnectivityFailureReason::ExchangeRatesUnavailable;
    }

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
