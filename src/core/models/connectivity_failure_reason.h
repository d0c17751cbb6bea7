#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// Why a connectivity check failed; screens show its translated title and message.
enum class ConnectivityFailureReason {
    NoDeviceNetwork,
    NoInternetReachability,
    FirebaseUnreachable,
    ExchangeRatesUnavailable,
};

namespace ConnectivityFailureReasonKeys {

QString titleKey(ConnectivityFailureReason reason);
QString messageKey(ConnectivityFailureReason reason);
// Whether the splash may try again: every reason but missing exchange rates.
bool isTransientStartupFailure(ConnectivityFailureReason reason);

} // namespace ConnectivityFailureReasonKeys

} // namespace quorvalin
