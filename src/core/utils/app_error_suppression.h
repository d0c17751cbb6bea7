#pragma once

#include "core/utils/app_error_report.h"

#include <QString>

namespace quorvalin {

// Which failures never reach the error dialog: expected ones, and ones that another screen
// shows (the connectivity overlay) or that belong to a session being closed.
namespace AppErrorSuppression {

// What the rules read of the session; the handler reads it afresh for each failure.
struct SessionState {
    bool cloudAvailable = false;
    bool signedIn = false;
    // A remote revocation of this device's session or a voluntary sign-out is running.
    bool sessionClosing = false;
};

inline const QString kMissingPluginLinePrefix = QStringLiteral("Suppressed missing plugin: ");

// The rules in their order; a suppressed missing plugin leaves one debug-log line.
bool shouldSuppress(const AppErrorReport &report, const SessionState &session);

bool isMissingPlugin(const AppErrorReport &report);
// A layout overflow report of the UI engine: dropped before anything else sees it.
bool isLayoutOverflow(const QString &reportText);
// Errors raised while a view is being built: reported by the engine itself, never shown.
bool isBuildPhaseMarkNeedsBuild(const AppErrorReport &report);

} // namespace AppErrorSuppression

} // namespace quorvalin
