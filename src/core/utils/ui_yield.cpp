#include "core/utils/ui_yield.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>


#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>
#include <stop_token>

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

// Resumed when the timer fires or, at once, from inside request_stop(). After a stop the
// coroutine may end, and this awaiter with it, before resume() returns: nothing follows it.
struct UiYieldTimerWait {
    QTimer *timer;
    std::stop_token stop;
    QMetaObject::Connection fired;
    // Held by pointer: the awaiter is moved into the coroutine before it suspends.
    std::unique_ptr<std::stop_callback<std::function<void()>>> onStop;
    bool stopped = false;

    bool await_ready() noexcept
    {
        stopped = stop.stop_requested();
        return stopped;
    }
    void await_suspend(std::coroutine_handle<> handle)
    {
        fired = QObject::connect(timer, &QTimer::timeout, timer, [handle] { handle.resume(); },
                                 Qt::SingleShotConnection);
        onStop = std::make_unique<std::stop_callback<std::function<void()>>>(stop, [this, handle] {
            stopped = true;
            QObject::disconnect(fired);
            timer->stop();
            handle.resume();
        });
    }
    bool await_resume() noexcept
    {
        QObject::disconnect(fired);
        onStop.reset();
        return !stopped;
    }
};

QCoro::Task<bool> waitForTimer(QTimer &timer, std::stop_token stop)
{
    UiYieldTimerWait waiting{&timer, std::move(stop), {}, {}, false};
    const bool fired = co_await std::move(waiting);
    co_return fired;
}

QCoro::Task<bool> endOfNextFrame(std::stop_token stop)
{
    QQuickWindow *window = windowOnScreen();
    if (!window)
        co_return !stop.stop_requested();
    // The render thread announces the swap through a queued call. That call is bound to this
    // wait's own timer, so one that arrives after the limit has ended the wait is dropped with
    // the timer; a signal awaiter with a limit of its own would still be called, and crash.
    QTimer ending;
    ending.setSingleShot(true);
    QObject::connect(window, &QQuickWindow::frameSwapped, &ending, [&ending] { ending.start(0); });
    ending.start(kFrameWaitLimit);
    window->update();
    auto waiting = waitForTimer(ending, std::move(stop));
    const bool ended = co_await waiting;
    co_return ended;
}

} // namespace

QCoro::Task<void> yieldToUi()
{
    auto yielding = yieldToUi(std::stop_token());
    co_await yielding;
}

QCoro::Task<bool> yieldToUi(std::stop_token stop)
{
    auto turning = nextEventLoopTurn(stop);
    const bool turned = co_await turning;
    if (!turned)
        co_return false;
    auto frame = endOfNextFrame(std::move(stop));
    const bool ended = co_await frame;
    co_return ended;
}

QCoro::Task<bool> nextEventLoopTurn(std::stop_token stop)
{
    QTimer zeroTimer;
    zeroTimer.setSingleShot(true);
    zeroTimer.setInterval(0);
    zeroTimer.start();
    auto waiting = waitForTimer(zeroTimer, std::move(stop));
    const bool turned = co_await waiting;
    co_return turned;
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
    auto frame = endOfNextFrame(std::stop_token());
    co_await frame;
}

} // namespace quorvalin
