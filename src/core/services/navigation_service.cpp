/*
 * Keeps the QML navigator in a guarded pointer and derives from it the mounted view and the window
 * to raise.
 */
#include "core/services/navigation_service.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace quorvalin {

NavigationService *NavigationService::create(QQmlEngine *, QJSEngine *)
{
    NavigationService *service = &instance();
    // The instance is a function-local static, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

void NavigationService::setNavigator(QObject *navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    Q_EMIT navigatorChanged();
}

// Gives nothing for an object that is no QQuickItem and for an item not yet in a window.
QQuickItem *NavigationService::mountedNavigator() const
{
    auto *item = qobject_cast<QQuickItem *>(m_navigator.data());
    return item && item->window() ? item : nullptr;
}

void NavigationService::raiseMountedWindow() const
{
    QQuickItem *navigator = mountedNavigator();
    QQuickWindow *window = navigator ? navigator->window() : nullptr;
    if (!window)
        return;
    // Clears only the minimized flag, so a maximized window comes back maximized.
    if (window->windowStates().testFlag(Qt::WindowMinimized))
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    if (!window->isVisible())
        window->show();
    window->raise();
    window->requestActivate();
}

} // namespace quorvalin
