#pragma once

class QGuiApplication;

namespace quorvalin {

// The application's answers to the platform about its life cycle.
class AppDelegate {
public:
    // Closing the last window ends the application.
    static constexpr bool applicationShouldTerminateAfterLastWindowClosed() { return true; }
    // The window frame is restored from the preference store (see MainAppWindow); no other
    // state is restored by the platform.
    static constexpr bool applicationSupportsSecureRestorableState() { return true; }

    static void install(QGuiApplication &application);
};

} // namespace quorvalin
