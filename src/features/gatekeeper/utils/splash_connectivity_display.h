#pragma once

#include "features/gatekeeper/models/connectivity_check_stand_in.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The splash notice's text for a failed connectivity check.
namespace SplashConnectivityDisplay {

// Nothing without a failure reason: no notice.
std::optional<QString> messageKeyFor(std::optional<ConnectivityFailureReason> reason);

} // namespace SplashConnectivityDisplay

} // namespace quorvalin
