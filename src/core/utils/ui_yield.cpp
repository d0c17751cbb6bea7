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
    window->update();
    auto swapped = qCoro(window, &QQuickWindow::frameSwapped, kFrameWaitLimit);
    co_await swapped;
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
