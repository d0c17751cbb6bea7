#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

// Watches the root navigator (a StackView): after a page is popped or replaced it takes the
// keyboard focus away once the frame has ended, so no field of a closed page keeps it; a pop
// and the start of a user gesture on the navigator also show the navigation chrome at once,
// without animation. A push changes nothing.
//   AppFocusClearingNavigatorObserver { navigator: stack }
class AppFocusClearingNavigatorObserver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *navigator READ navigator WRITE setNavigator NOTIFY navigatorChanged)

public:
    explicit AppFocusClearingNavigatorObserver(QObject *parent = nullptr);

    QQuickItem *navigator() const;
    void setNavigator(QQuickItem *navigator);

    // A route left the navigator (popped or removed).
    Q_INVOKABLE void didPop();
    Q_INVOKABLE void didReplace();
    // A user gesture on the navigator began (a back swipe).
    Q_INVOKABLE void didStartUserGesture();

Q_SIGNALS:
    void navigatorChanged();

private Q_SLOTS:
    void onDepthChanged();
    void onCurrentItemChanged();

private:
    void unfocusAfterFrame();
    int navigatorDepth() const;

    // Held as QObject: the item may be in its base destructor when the pointer is read.
    QPointer<QObject> m_navigator;
    QMetaObject::Connection m_depthConnection;
    QMetaObject::Connection m_currentItemConnection;
    int m_depth = 0;
    // A depth change that the following current-item change belongs to.
    bool m_depthChangePending = false;
};

} // namespace quorvalin
