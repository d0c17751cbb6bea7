/*
 * Writes named monotonic times to a file and finds out which frame first shows the sign-in page.
 * watch() passes that fact along in three steps: the UI thread looks at the page after the
 * animations, the sync copies the flag for the frame being made, and the swap writes the mark.
 * With no file open, mark() and watch() return at once.
 */
#include "host/startup_trace.h"

#include <QQuickItem>
#include <QQuickView>
#include <QVariant>

#include <chrono>

namespace quorvalin::host {

StartupTrace::StartupTrace()
{
    const QByteArray path = qgetenv("QUORVALIN_STARTUP_TRACE");
    if (!path.isEmpty())
        m_file = std::fopen(path.constData(), "w");
}

StartupTrace::~StartupTrace()
{
    if (m_file)
        std::fclose(m_file);
}

void StartupTrace::mark(const char *name)
{
    if (!m_file)
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(m_file, "%s %lld\n", name, static_cast<long long>(std::chrono::nanoseconds(now).count()));
    // Flushed for each line, so the marks so far survive a crash.
    std::fflush(m_file);
}

void StartupTrace::watch(QQuickView &view)
{
    if (!m_file)
        return;
    // What the next frame shows is settled after the animations of its turn; the sync follows
    // with the UI thread waiting, and the swap ends the frame on the render thread.
    connect(&view, &QQuickWindow::afterAnimating, this, [this, &view] {
        // Once true the flag stays true, and the page is not looked up again.
        if (!m_nextFrameShowsSignIn)
            m_nextFrameShowsSignIn = signInPageIsCurrent(view);
    });
    // A direct connection runs this on the render thread during the sync; a queued one would run
    // later and could pick up the flag of another frame.
    connect(&view, &QQuickWindow::beforeSynchronizing, this, [this] { m_frameShowsSignIn = m_nextFrameShowsSignIn; },
            Qt::DirectConnection);
    connect(&view, &QQuickWindow::frameSwapped, this, [this] {
        if (!m_firstFrameWritten) {
            m_firstFrameWritten = true;
            mark("first-frame");
        }
        if (m_frameShowsSignIn && !m_signInWritten) {
            m_signInWritten = true;
            mark("sign-in");
        }
    }, Qt::DirectConnection);
}

bool StartupTrace::signInPageIsCurrent(const QQuickView &view) const
{
    const QObject *root = view.rootObject();
    const auto *navigator = root ? root->property("navigator").value<QObject *>() : nullptr;
    const auto *page = navigator ? navigator->property("currentItem").value<QObject *>() : nullptr;
    return page && page->objectName() == QLatin1String("loginPage");
}

} // namespace quorvalin::host
