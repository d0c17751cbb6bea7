#pragma once

#include "core/models/connectivity_check_result.h"

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace quorvalin {

// Whether the application can work online now, at three depths: a device network, a public
// host name that resolves, the cloud database's server answering. Keeps no state: every call
// checks afresh.
namespace ConnectivityService {

inline constexpr std::chrono::milliseconds kLookupTimeLimit{5000};
inline constexpr std::chrono::milliseconds kDeviceNetworkWait{8000};
inline constexpr std::chrono::milliseconds kStartupDelay{350};
inline constexpr std::chrono::milliseconds kStartupPassPause{1000};
inline constexpr int kStartupPasses = 3;

// No network, else the cloud probe when asked for and the cloud is on, else the host lookup.
QCoro::Task<ConnectivityCheckResult> check(bool requireFirebase = true, std::optional<int> firebaseProbeMaxAttempts = std::nullopt);
// The splash's check: waits for a device network and tries up to three times.
QCoro::Task<ConnectivityCheckResult> checkForStartup();
// Waits up to 8 s for a device network; true once there is one.
QCoro::Task<bool> waitForDeviceNetworkReady();
// A device network and a resolving host name; never asks the cloud.
QCoro::Task<bool> canFetchExchangeRates();
// Whether the deployment's reachability host resolves within 5 s. A lookup that the resolver
// refuses or that runs out of time gives false; any other failure is thrown.
QCoro::Task<bool> hasInternetReachability();

} // namespace ConnectivityService

} // namespace quorvalin
