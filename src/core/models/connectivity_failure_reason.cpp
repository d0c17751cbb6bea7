/*
 * Maps each failure reason to the translation keys of its title and message and sorts out which
 * reasons may pass by themselves during start-up. The functions keep no state.
 */
#include "core/models/connectivity_failure_reason.h"

namespace quorvalin::ConnectivityFailureReasonKeys {

QString titleKey(ConnectivityFailureReason reason)
{
    // Without a default label, a compiler that checks enum switches can warn when a new reason has
    // no case here.
    switch (reason) {
    case ConnectivityFailureReason::NoDeviceNetwork:
        return QStringLiteral("connectivity_no_network_title");
    case ConnectivityFailureReason::NoInternetReachability:
        return QStringLiteral("connectivity_no_internet_title");
    case ConnectivityFailureReason::FirebaseUnreachable:
        return QStringLiteral("connectivity_database_unreachable_title");
    case ConnectivityFailureReason::ExchangeRatesUnavailable:
        return QStringLiteral("connectivity_exchange_rates_title");
    }
    // Reached only for a value outside the named reasons; the key is then a null text.
    return {};
}

QString messageKey(ConnectivityFailureReason reason)
{
    switch (reason) {
    case ConnectivityFailureReason::NoDeviceNetwork:
        return QStringLiteral("connectivity_no_network_message");
    case ConnectivityFailureReason::NoInternetReachability:
        return QStringLiteral("connectivity_no_internet_message");
    case ConnectivityFailureReason::FirebaseUnreachable:
        return QStringLiteral("connectivity_database_unreachable_message");
    case ConnectivityFailureReason::ExchangeRatesUnavailable:
        return QStringLiteral("connectivity_exchange_rates_message");
    }
    return {};
}

// Written as an exclusion, so a reason added to the enum counts as transient unless it is excluded
// here too.
bool isTransientStartupFailure(ConnectivityFailureReason reason)
{
    return reason != ConnectivityFailureReason::ExchangeRatesUnavailable;
}

} // namespace quorvalin::ConnectivityFailureReasonKeys
