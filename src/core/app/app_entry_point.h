#pragma once

class QQuickView;

namespace quorvalin {

// The application library's entry point: prepares the engine of the host's window and shows
// the root view in it.
void runApplication(QQuickView &view);

} // namespace quorvalin
