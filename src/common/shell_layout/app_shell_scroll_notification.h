#pragma once

#include <QVariantMap>

#include <optional>

namespace quorvalin {

// What the chrome auto-hide rule reads of one scroll notification. Only updates carry a delta
// and may be driven by a drag; starts, ends and overscrolls carry neither.
struct AppShellScrollNotification {
    // 0 for the nearest scrolling view, more for views nested inside it.
    int depth = 0;
    bool vertical = true;
    double offset = 0;
    double maxScrollExtent = 0;
    std::optional<double> delta;
    bool dragging = false;

    // From QML: {depth, vertical, offset, maxScrollExtent, delta, dragging}; a missing or null
    // delta is none, missing depth 0, missing vertical true. Non-numeric values read as 0.
    static AppShellScrollNotification fromVariantMap(const QVariantMap &map);
};

} // namespace quorvalin
