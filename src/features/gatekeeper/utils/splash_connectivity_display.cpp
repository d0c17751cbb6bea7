/*
 * Maps the reason of a failed connectivity check to the translation key of the splash notice.
 */
#include "features/gatekeeper/utils/splash_connectivity_display.h"

namespace quorvalin::SplashConnectivityDisplay {

std::optional<QString> messageKeyFor(std::optional<ConnectivityFailureReason> reason)
{
    // A check that passed has no reason, and the caller turns the missing key into an empty
    // string.
    if (!reason)
        return std::nullopt;
    switch (*reason) {
    case ConnectivityFailureReason::NoDeviceNetwork:
        return QStringLiteral("splash_connectivity_no_network_message");
    case ConnectivityFailureReason::NoInternetReachability:
        return QStringLiteral("splash_connectivity_no_internet_message");
    case ConnectivityFailureReason::FirebaseUnreachable:
        return QStringLiteral("splash_connectivity_database_unreachable_message");
    case ConnectivityFailureReason::ExchangeRatesUnavailable:
        return QStringLiteral("connectivity_exchange_rates_message");
    }
    // Reached only by a value outside the enumerators; it shows no notice.
    return std::nullopt;
}

} // namespace quorvalin::SplashConnectivityDisplay
