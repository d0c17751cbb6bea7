#pragma once

#include "core/models/connectivity_check_result.h"

#include <QString>

#include <variant>

namespace quorvalin {

// The page that replaces the splash.
enum class SplashDestinationPage {
    VerifyEmail,
    Login,
    AppShell,
};

// The connectivity check failed; the run ends with its result.
struct SplashBootConnectivityBlocked {
    ConnectivityCheckResult result;
    bool operator==(const SplashBootConnectivityBlocked &) const = default;
};

// The page to open, with the address awaiting verification for VerifyEmail (may be empty).
struct SplashBootDestination {
    SplashDestinationPage page;
    QString email;
    bool operator==(const SplashBootDestination &) const = default;
};

// The outcome of one boot run.
using SplashBootResult = std::variant<SplashBootConnectivityBlocked, SplashBootDestination>;

} // namespace quorvalin
