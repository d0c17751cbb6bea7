#pragma once

#include <QObject>

#include <atomic>
#include <cstdio>

class QQuickView;

namespace quorvalin::host {

// With QUORVALIN_STARTUP_TRACE=<file> set at start, writes the monotonic times (nanoseconds,
// the clock of CLOCK_MONOTONIC) of the start-up's milestones to that file, one "name time" line
// each: "application", "window", the first swapped frame ("first-frame") and the first frame
// that shows the sign-in page ("sign-in"). scripts/startup-timing reads them. Without the
// variable it does nothing.
class StartupTrace : public QObject {
    Q_OBJECT

public:
    StartupTrace();
    ~StartupTrace() override;

    StartupTrace(const StartupTrace &) = delete;
    StartupTrace &operator=(const StartupTrace &) = delete;

    bool isEnabled() const { return m_file != nullptr; }
    void mark(const char *name);
    // Follows the window's frames until the sign-in page has been drawn.
    void watch(QQuickView &view);

private:
    bool signInPageIsCurrent(const QQuickView &view) const;

    std::FILE *m_file = nullptr;
    // Set on the UI thread before each frame's sync; taken over at the sync by the render
    // thread, which alone touches the members below.
    std::atomic<bool> m_nextFrameShowsSignIn = false;
    bool m_frameShowsSignIn = false;
    bool m_firstFrameWritten = false;
    bool m_signInWritten = false;
};

} // namespace quorvalin::host
