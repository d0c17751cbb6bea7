#include "core/utils/ui_yield.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <QCoroSignal>
#include <QCoroTimer>

#include <chrono>

namespace quorvalin {

namespace {

// A window that does not draw (hidden, obscured) never ends a frame: the wait is bounded.
constexpr std::chrono::milliseconds kFrameWaitLimit{250};

QQuickWindow *windowOnScreen()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    if (auto *focused = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow());
        focused && focused->isExposed())
        return focused;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quickWindow = qobject_cast<QQuickWindow *>(window); quickWindow && quickWindow->isExposed())
            return quickWindow;
    }
    return nullptr;
}

QCoro::Task<void> endOfNextFrame()
{
    QQuickWindow *window = windowOnScreen();
    if (!window)
        co_return;
    // The render thread announces the swap through a queued call. That call is bound to this
    // wait's own timer, so one that arrives after the limit has ended the wait is dropped with
    // the timer; a signal awaiter with a limit of its own would still be called, and crash.
    QTimer ending;
    ending.setSingleShot(true);
    QObject::connect(window, &QQuickWindow::frameSwapped, &ending, [&ending] { ending.start(0); });
    ending.start(kFrameWaitLimit);
    window->update();
    co_await ending;
}

} // namespace

QCoro::Task<void> yieldToUi()
{
    QTimer zeroTimer;
    zeroTimer.setSingleShot(true);
    zeroTimer.setInterval(0);
    zeroTimer.start();
    co_await zeroTimer;
    auto frame = endOfNextFrame();
    co_await frame;
}

QCoro::Task<void> detachActiveTextInput()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (auto *window = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow())) {
            if (QQuickItem *focused = window->activeFocusItem(); focused && focused != window->contentItem())
                window->contentItem()->forceActiveFocus();
        }
        QGuiApplication::inputMethod()->commit();
        QGuiApplication::inputMethod()->hide();
    }
    auto frame = endOfNextFrame();
    co_await frame;
}

} // namespace quorvalin
