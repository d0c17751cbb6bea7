/*
 * Sorts a StackView's changes into push, pop and replacement from two notifiers: depthChanged and
 * currentItemChanged. A smaller depth leads to didPop(); a new current item with no depth change
 * pending leads to didReplace(); a push only marks its item change as accounted for. Both handlers
 * wait for a swapped frame before dropping focus, and a pop or a user gesture also calls the
 * chrome hook at once.
 */
#include "core/app/app_focus_clearing_navigator_observer.h"

#include "core/hooks/app_feature_hooks.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace quorvalin {

namespace {

void focusObserverDropFocus(const QPointer<QQuickWindow> &window)
{
    if (!window)
        return;
    QQuickItem *focused = window->activeFocusItem();
    // When the content item has the focus, no control in a page holds it, so there is nothing to
    // take away.
    if (focused && focused != window->contentItem())
        focused->setFocus(false);
}

void focusObserverShowShellChrome()
{
    const AppFeatureHooks &hooks = AppFeatureHooks::instance();
    if (hooks.showShellChrome)
        hooks.showShellChrome(false);
}

} // namespace

AppFocusClearingNavigatorObserver::AppFocusClearingNavigatorObserver(QObject *parent) : QObject(parent) {}

QQuickItem *AppFocusClearingNavigatorObserver::navigator() const
{
    return qobject_cast<QQuickItem *>(m_navigator.data());
}

void AppFocusClearingNavigatorObserver::setNavigator(QQuickItem *navigator)
{
    if (m_navigator == navigator)
        return;
    disconnect(m_depthConnection);
    disconnect(m_currentItemConnection);
    m_navigator = navigator;
    m_depthChangePending = false;
    // Starts from the current depth, so pages already on the stack are not taken for a change.
    m_depth = navigatorDepth();
    if (navigator) {
        // StackView is no public C++ type: its notifiers are joined by name.
        m_depthConnection = connect(navigator, SIGNAL(depthChanged()), this, SLOT(onDepthChanged()));
        m_currentItemConnection = connect(navigator, SIGNAL(currentItemChanged()), this, SLOT(onCurrentItemChanged()));
    }
    Q_EMIT navigatorChanged();
}

int AppFocusClearingNavigatorObserver::navigatorDepth() const
{
    return m_navigator ? m_navigator->property("depth").toInt() : 0;
}

// StackView announces the new depth before the new current item.
void AppFocusClearingNavigatorObserver::onDepthChanged()
{
    const int depth = navigatorDepth();
    // Compared before m_depth is overwritten: 3 to 2 is a pop, 2 to 3 a push. A replacement at
    // depth 2 leaves the depth alone and reaches only onCurrentItemChanged().
    const bool popped = depth < m_depth;
    m_depth = depth;
    m_depthChangePending = true;
    // A depth change without a new current item (the stack emptied) does not linger.
    QTimer::singleShot(0, this, [this] { m_depthChangePending = false; });
    if (popped)
        didPop();
}

void AppFocusClearingNavigatorObserver::onCurrentItemChanged()
{
    if (m_depthChangePending) {
        m_depthChangePending = false;
        return;
    }
    didReplace();
}

void AppFocusClearingNavigatorObserver::didPop()
{
    unfocusAfterFrame();
    focusObserverShowShellChrome();
}

void AppFocusClearingNavigatorObserver::didReplace()
{
    unfocusAfterFrame();
}

void AppFocusClearingNavigatorObserver::didStartUserGesture()
{
    focusObserverShowShellChrome();
}

void AppFocusClearingNavigatorObserver::unfocusAfterFrame()
{
    auto *item = qobject_cast<QQuickItem *>(m_navigator.data());
    const QPointer<QQuickWindow> window = item ? item->window() : nullptr;
    if (!window)
        return;
    // Queued, so the focus changes on this object's thread even when a render thread emits the
    // signal; single-shot, so one change of page clears focus once.
    connect(window, &QQuickWindow::frameSwapped, this, [window] { focusObserverDropFocus(window); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    // An idle window draws no frame of its own accord.
    window->update();
}

} // namespace quorvalin
