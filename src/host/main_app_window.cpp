/*
 * Restores, corrects and saves the main window's frame around a fixed start-up sequence.
 * awakeFromNib() loads the root view, takes the stored frame or a centred default, moves it on
 * screen if needed and only then starts following geometry changes. From there a move or resize
 * schedules a delayed save, while a close event saves at once.
 */
#include "host/main_app_window.h"

#include "core/app/app_entry_point.h"
#include "host/auth_keychain_recovery.h"
#include "host/register_generated_plugins.h"
#include "host/window_placement.h"
#include "host/window_title.h"
#include "platform/channels/binary_messenger.h"
#include "platform/preferences/preference_store.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorvalin {

namespace {
constexpr std::chrono::milliseconds kFrameSaveDelay{400};

// Reads the "x y width height" form that saveFrame() writes: "10 20 1280 820" gives a 1280 by 820
// rectangle at (10, 20). Negative positions pass, as a screen may lie left of or above the primary
// one. A wrong number of parts, a part that is no integer, or a width or height below 1 gives
// nothing, and restoreFrame() falls back to the default.
std::optional<QRect> parseFrame(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 4)
        return std::nullopt;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (numbers[2] <= 0 || numbers[3] <= 0)
        return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}
} // namespace

MainAppWindow::MainAppWindow(PreferenceStore &preferences, QQmlEngine &engine)
    : QQuickView(&engine, nullptr), m_preferences(preferences), m_plugins(BinaryMessenger::instance())
{
    setResizeMode(QQuickView::SizeRootObjectToView);
    setColor(Qt::white);
}

void MainAppWindow::awakeFromNib()
{
    // 1. The engine with the application's root view.
    runApplication(*this);
    // 2. The frame saved under the autosave name, then 3. the minimum size, 4. back on screen.
    restoreFrame();
    setMinimumSize(kMinimumSize);
    ensureVisibleOnScreen();
    // 5. The title with the version of this build.
    setTitle(windowTitle(buildInfoDictionary()));
    // 6. The platform services.
    RegisterGeneratedPlugins(m_plugins);
    // 7. The keychain recovery channel; its handler stays installed for the life of the engine.
    host::AuthKeychainRecovery::registerWith(m_plugins.messenger());

    // Set after the steps above, so that their own geometry changes are not saved and a window
    // closed before this point leaves the stored frame as it was.
    m_frameRestored = true;
    auto onFrameChange = [this] { scheduleFrameSave(); };
    connect(this, &QWindow::xChanged, this, onFrameChange);
    connect(this, &QWindow::yChanged, this, onFrameChange);
    connect(this, &QWindow::widthChanged, this, onFrameChange);
    connect(this, &QWindow::heightChanged, this, onFrameChange);
}

void MainAppWindow::ensureVisibleOnScreen()
{
    // Without a primary screen the first one in the list serves; with no screen at all the helper
    // gets no area. The geometry changes only if the helper returns a frame.
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().constFirst();
    const auto visible = screen ? std::optional<QRectF>(screen->availableGeometry()) : std::nullopt;
    if (const auto frame = quorvalin::ensureVisibleOnScreen(QRectF(geometry()), visible))
        setGeometry(frame->toRect());
}

void MainAppWindow::restoreFrame()
{
    const auto saved = m_preferences.getString(QString::fromLatin1(kFrameAutosaveName));
    if (const auto frame = saved ? parseFrame(*saved) : std::nullopt) {
        setGeometry(*frame);
        return;
    }
    // No usable saved frame: on an available area of 1920 by 1080 at the origin, the 1280 by 820
    // default lands at (320, 130). Without a screen it stays at (0, 0).
    QRect frame(QPoint(0, 0), kDefaultSize);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        frame.moveCenter(screen->availableGeometry().center());
    setGeometry(frame);
}

void MainAppWindow::scheduleFrameSave()
{
    if (m_frameRestored)
        m_frameSave = Clock::instance().singleShot(kFrameSaveDelay, [this] { saveFrame(); });
}

void MainAppWindow::saveFrame()
{
    m_frameSave.cancel();
    const QRect frame = geometry();
    m_preferences.setString(QString::fromLatin1(kFrameAutosaveName),
                            QStringLiteral("%1 %2 %3 %4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height()));
}

bool MainAppWindow::event(QEvent *event)
{
    // Saved before the base class handles the close, so a change still waiting for its delay is
    // not lost.
    if (event->type() == QEvent::Close && m_frameRestored)
        saveFrame();
    return QQuickView::event(event);
}

} // namespace quorvalin
