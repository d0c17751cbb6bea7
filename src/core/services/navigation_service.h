#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

namespace quorvalin {

// Holds the root view's navigator for code that must open a dialog or a page without a view of
// its own (the error dialog, the time-out snack bar, the update-required dialog). QML sets it
// as NavigationService.navigator.
class NavigationService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)

public:
    static NavigationService &instance()
    {
        static NavigationService service;
        return service;
    }
    static NavigationService *create(QQmlEngine *, QJSEngine *);

    // The root view sets it when its navigator exists; nothing until then or after it is gone.
    QObject *navigator() const { return m_navigator; }
    void setNavigator(QObject *navigator);
    // The navigator as a view that is shown in a window (a mounted context), or nothing.
    QQuickItem *mountedNavigator() const;
    // Brings the navigator's window to the front (restored and shown if needed), for work that
    // comes from outside the window: a mail link, a notification click.
    void raiseMountedWindow() const;

Q_SIGNALS:
    void navigatorChanged();

private:
    NavigationService() = default;

    QPointer<QObject> m_navigator;
};

} // namespace quorvalin
