#pragma once

#include <functional>

namespace quorvalin {

class ConnectivityCheckResult;

// The few calls that the lower layers (platform, core, common) make into features, which they
// may not include. The composition root fills them (core/app/app_bootstrap.cpp) as the library
// loads, so they hold before start-up runs and in every test. An unset hook answers as if its
// feature were absent.
class AppFeatureHooks {
public:
    static AppFeatureHooks &instance();

    // Whether a member is signed in (auth).
    std::function<bool()> isSignedIn;
    // Whether a voluntary sign-out or a remote revocation is under way (auth).
    std::function<bool()> isSessionClosing;
    // Publishes a failed connectivity check to the connectivity banner (network).
    std::function<void(const ConnectivityCheckResult &result)> applyConnectivityResult;
    // The AppShellTab id of the shell's selected tab (shell).
    std::function<int()> selectedShellTab;
    // Shows the shell's chrome again (shell).
    std::function<void(bool animate)> showShellChrome;
};

} // namespace quorvalin
