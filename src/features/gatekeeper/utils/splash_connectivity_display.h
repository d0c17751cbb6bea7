#pragma once

#include "core/models/connectivity_check_result.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The splash notice's text for a failed connectivity check.
namespace SplashConnectivityDisplay {

// Nothing without a failure reason: no notice.
std::optional<QString> messageKeyFor(std::optional<ConnectivityFailureReason> reason);

} // namespace SplashConnectivityDisplay

} // namespace quorvalin
