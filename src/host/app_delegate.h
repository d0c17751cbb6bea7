#pragma once

class QGuiApplication;

namespace quorvalin {

// The application's answers to the platform about its life cycle.
namespace AppDelegate {

// Closing the last window ends the application.
constexpr bool applicationShouldTerminateAfterLastWindowClosed() { return true; }
// The window frame is restored from the preference store (see MainAppWindow); no other
// state is restored by the platform.
constexpr bool applicationSupportsSecureRestorableState() { return true; }

void install(QGuiApplication &application);

} // namespace AppDelegate

} // namespace quorvalin
