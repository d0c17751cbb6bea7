#pragma once

#include <QRectF>

#include <optional>

namespace quorvalin {

// The placement check of the main window at start: given the restored frame and the available
// area of the screen to use (none when there is no screen), the frame to set, or nothing when
// the window is to be left alone. Qt's coordinates (y down) mirror the platform's (y up); the
// rules are symmetric in y, so they read the same.
std::optional<QRectF> ensureVisibleOnScreen(const QRectF &frame, const std::optional<QRectF> &visible);

} // namespace quorvalin
